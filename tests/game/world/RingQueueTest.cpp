/*
 * Checks that RingQueue keeps first-in, first-out order when its contents wrap or its buffer
 * grows, and that a grown buffer is reused without allocating.
 */
#include "game/world/RingQueue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/AllocationCounter.h"

namespace grim {
namespace {

TEST(RingQueueTest, ItemsKeepTheirOrderAcrossTheBuffersEndAndAGrowth) {
    RingQueue<int> queue(3);
    queue.push(1);
    queue.push(2);
    EXPECT_EQ(queue.pop(), 1);
    // 3 and 4 wrap round the end of the buffer; 5 makes it grow.
    queue.push(3);
    queue.push(4);
    queue.push(5);
    EXPECT_EQ(queue.capacity(), 6u);
    ASSERT_EQ(queue.size(), 4u);
    for (size_t i = 0; i < queue.size(); ++i) EXPECT_EQ(queue[i], static_cast<int>(i) + 2);
    queue[1] = 30;
    EXPECT_EQ(queue.pop(), 2);
    EXPECT_EQ(queue.front(), 30);
}

TEST(RingQueueTest, OnceGrownPushingAndPoppingAllocateNothing) {
    RingQueue<std::string> queue(2);
    // Four pushes into a capacity of 2 force the growth before the baseline is read, so rounds of
    // three items fit. The strings are short enough for the inline storage usual in std::string
    // and add nothing to the count.
    for (int i = 0; i < 4; ++i) queue.push("short");
    queue.clear();
    const long before = test::AllocationCount();
    for (int round = 0; round < 100; ++round) {
        queue.push("a");
        queue.push("b");
        queue.push("c");
        queue.pop();
        queue.pop();
        queue.pop();
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace grim
