/*
 * Checks that ForEach visits a sequence in order, one call per element, and lets an exception from
 * the callback through to its caller.
 */
#include <list>
#include <stdexcept>

#include <gtest/gtest.h>

#include "game/framework/IEnumerableExtensions.h"

namespace grim {
namespace {

TEST(IEnumerableExtensionsTest, AnExceptionEndsTheWalkAndReachesTheCaller) {
    const std::list<int> sequence = {1, 2, 3, 4};
    std::vector<int> visited;
    EXPECT_THROW(IEnumerableExtensions::ForEach(sequence,
                                                [&visited](int iValue) {
                                                    visited.push_back(iValue);
                                                    if (iValue == 2) throw std::runtime_error("stop");
                                                }),
                 std::runtime_error);
    // The throw came after 2 was recorded, so 3 and 4 must be missing.
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));

    // Without the clear, the 1 and 2 of the first walk would precede the full run.
    visited.clear();
    IEnumerableExtensions::ForEach(sequence, [&visited](int iValue) { visited.push_back(iValue); });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace grim
