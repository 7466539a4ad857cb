#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

namespace grim {
namespace {

TEST(CallbackListTest, ChangesDuringARaiseFollowTheSnapshotRule) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    CallbackList<int>::Handle first = 0, second = 0, third = 0;
    first = list.Add([&](int iValue) {
        calls.push_back("first" + std::to_string(iValue));
        list.Remove(first);   // itself
        list.Remove(second);  // a later one, skipped in this raise
        list.Add([&](int iLater) { calls.push_back("added" + std::to_string(iLater)); });
    });
    second = list.Add([&](int iValue) { calls.push_back("second" + std::to_string(iValue)); });
    third = list.Add([&](int iValue) { calls.push_back("third" + std::to_string(iValue)); });

    list.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "third1"}));
    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third2", "added2"}));
    list.Remove(third);
    EXPECT_EQ(list.Size(), 1u);
}

TEST(CallbackListTest, ClearDuringARaiseStopsTheRest) {
    CallbackList<> list;
    int calls = 0;
    list.Add([&] {
        ++calls;
        list.Clear();
    });
    list.Add([&] { ++calls; });
    list.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace grim
