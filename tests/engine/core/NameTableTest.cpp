/*
 * Checks that NameTable gives a name one stable id, turns ids back into names, and finds a known
 * name without touching the heap. Names are registered by the first ToId call, and later calls
 * return the same id.
 */
#include "engine/core/NameTable.h"

#include <gtest/gtest.h>

#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

TEST(NameTableTest, EachNameHasOneIdAndEachIdItsName) {
    NameTable table;
    const int first = table.ToId("RunSpeedMultiplyer");
    const int second = table.ToId("Jump");
    EXPECT_NE(first, second);
    EXPECT_EQ(table.ToId(std::string("RunSpeedMultiplyer")), first);
    EXPECT_EQ(table.NameOf(first), "RunSpeedMultiplyer");
    EXPECT_EQ(table.NameOf(second), "Jump");
    // Tables number their names apart.
    NameTable other;
    EXPECT_EQ(other.NameOf(other.ToId("Jump")), "Jump");
    // The table holds two names, and ids it never gave out yield an empty name instead of an
    // error.
    for (int unknown : {-1, 2, 1000}) EXPECT_EQ(table.NameOf(unknown), "") << unknown;
}

TEST(NameTableTest, AKnownNameIsFoundWithoutAllocating) {
    NameTable table;
    // This first call stores the name and may allocate. The name is long so that building a
    // temporary std::string for the second lookup would show up in the count.
    const int id = table.ToId("a name longer than any short string buffer");
    const long before = test::AllocationCount();
    EXPECT_EQ(table.ToId("a name longer than any short string buffer"), id);
    EXPECT_EQ(test::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace grim
