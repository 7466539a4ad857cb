/*
 * Pins down what CallbackList does when it is changed, cleared, raised again or destroyed while
 * raising, and how subscriptions own their callbacks. A raise calls the callbacks present when it
 * began, minus those removed before their turn; later additions wait for the next raise. Add
 * returns a subscription that removes its callback when reset or destroyed, can be moved, and
 * turns inactive when the list goes. Most tests record calls in a vector or counter and compare
 * the order or total.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

using Subscription = CallbackListSubscription;

TEST(CallbackListTest, ChangesDuringARaiseFollowTheSnapshotRule) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Subscription first, second, third, added;
    first = list.Add([&](int iValue) {
        calls.push_back("first" + std::to_string(iValue));
        // The lines after this still use the lambda's captures, so the list must keep a removed
        // callback alive until it returns.
        first.Reset();   // itself
        second.Reset();  // a later one, skipped in this raise
        added = list.Add([&](int iLater) { calls.push_back("added" + std::to_string(iLater)); });
    });
    second = list.Add([&](int iValue) { calls.push_back("second" + std::to_string(iValue)); });
    third = list.Add([&](int iValue) { calls.push_back("third" + std::to_string(iValue)); });

    list.Raise(1);
    // "added" is missing because it joined during this raise. It first runs in the next one, after
    // "third".
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "third1"}));
    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"third2", "added2"}));
    third.Reset();
    EXPECT_EQ(list.Size(), 1u);
}

TEST(CallbackListTest, ClearDuringARaiseStopsTheRest) {
    CallbackList<> list;
    int calls = 0;
    Subscription first = list.Add([&] {
        ++calls;
        // Clearing removes the running callback along with the one still waiting, so the second
        // raise finds nothing to call.
        list.Clear();
    });
    Subscription second = list.Add([&] { ++calls; });
    list.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.Empty());
    list.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(CallbackListTest, ANestedRaiseCallsWhatWasPresentWhenItBegan) {
    CallbackList<int> list;
    std::vector<std::string> calls;
    Subscription late, inner;
    Subscription outer = list.Add([&](int iDepth) {
        calls.push_back("outer" + std::to_string(iDepth));
        // Only depth 0 goes on; otherwise the nested raise would recurse without end and subscribe
        // "late" again.
        if (iDepth > 0) return;
        late = list.Add([&](int iLateDepth) { calls.push_back("late" + std::to_string(iLateDepth)); });
        list.Raise(1);
        // Removed inside the nested raise: the outer raise skips it too.
        EXPECT_FALSE(inner.active());
    });
    inner = list.Add([&](int iDepth) {
        calls.push_back("inner" + std::to_string(iDepth));
        if (iDepth == 1) inner.Reset();
    });

    list.Raise(0);
    // The nested raise begins after "late" was added and so calls it. The outer raise began
    // earlier, so there is no "late0", and "inner0" is missing because "inner" removed itself at
    // depth 1.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "inner1", "late1"}));
    calls.clear();
    list.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer2", "late2"}));
}

// A listener that subscribes with its own `this`, as the game's objects do.
struct Listener {
    // The callback holds this object's address, so a Listener must stay where it was built; a
    // moved one would leave the list calling the old address.
    explicit Listener(CallbackList<int>& ioList, std::vector<int>& ioHeard)
        : heard(ioHeard), subscription(ioList.Add([this](int iValue) { heard.push_back(iValue); })) {}
    std::vector<int>& heard;
    // Declared last so that it is destroyed first: the callback leaves the list before the members
    // it uses go.
    CallbackList<int>::Subscription subscription;
};

TEST(CallbackListTest, ADestroyedListenerLeavesTheList) {
    CallbackList<int> list;
    std::vector<int> heard;
    auto shortLived = std::make_unique<Listener>(list, heard);
    Listener kept(list, heard);
    list.Raise(1);
    shortLived.reset();
    EXPECT_EQ(list.Size(), 1u);
    list.Raise(2);
    // Both listeners write to the same vector: 1 is heard twice, and 2 only by the one still
    // alive.
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
}

TEST(CallbackListTest, AMovedSubscriptionKeepsTheCallbackAndOutlivesItsList) {
    std::vector<int> heard;
    Subscription moved;
    {
        CallbackList<int> list;
        Subscription original = list.Add([&](int iValue) { heard.push_back(iValue); });
        moved = std::move(original);
        EXPECT_FALSE(original.active());
        // Resetting a moved-from subscription must not remove the callback, which now belongs to
        // "moved"; the 7 raised next proves it is still there.
        original.Reset();
        list.Raise(7);
        EXPECT_TRUE(moved.active());
        // A copied list starts with no listeners; the original keeps its own.
        CallbackList<int> copy(list);
        copy.Raise(8);
        EXPECT_EQ(copy.Size(), 0u);
        EXPECT_EQ(list.Size(), 1u);
    }
    // The list is gone, so the subscription must notice and not reach back into it, both here and
    // in the Reset that follows.
    EXPECT_FALSE(moved.active());
    moved.Reset();
    EXPECT_EQ(heard, (std::vector<int>{7}));
}

TEST(CallbackListTest, ACallbackMayDestroyTheListThatRaisedIt) {
    auto list = std::make_unique<CallbackList<>>();
    int calls = 0;
    Subscription first = list->Add([&] {
        ++calls;
        // The list dies inside its own Raise, which therefore must not touch its members after the
        // callback returns. The second callback is skipped.
        list.reset();
    });
    Subscription second = list->Add([&] { ++calls; });
    list->Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(second.active());
}

TEST(CallbackListTest, ARaiseAllocatesNothing) {
    CallbackList<int> list;
    int sum = 0;
    Subscription dropped;
    Subscription first = list.Add([&](int iValue) {
        sum += iValue;
        // Runs before "dropped" has its turn in the first raise, so its 100 is never added. In
        // later raises it resets an empty subscription. Removing during a raise falls under the
        // no-allocation rule too.
        dropped.Reset();
    });
    dropped = list.Add([&](int iValue) { sum += 100 * iValue; });
    Subscription last = list.Add([&](int iValue) { sum += 10 * iValue; });

    const long before = test::AllocationCount();
    for (int i = 0; i < 3; ++i) list.Raise(1);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    // Three raises add 1 and 10 each: 3 × 11 = 33.
    EXPECT_EQ(sum, 33);
}

}  // namespace
}  // namespace grim
