/*
 * Tests the bounded queue between one producer and one consumer, first on a single thread for
 * capacity and order, then with two threads running against each other. Items are consecutive
 * numbers, so a lost, repeated or reordered one shows up as a mismatch with the expected count.
 */
#include "platform/audio/spsc_queue.hpp"
#include "support/thread_guard.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <thread>

namespace plectaro::audio {
namespace {

TEST(SpscQueue, HoldsExactlyItsCapacityInOrder) {
    SpscQueue<int, 8> queue;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(queue.tryPush(i));
    }
    // A push into a full queue must fail without overwriting anything; the pops below still have
    // to return 0 to 7.
    EXPECT_FALSE(queue.tryPush(99));
    int item = -1;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(queue.tryPop(item));
        EXPECT_EQ(item, i);
    }
    EXPECT_FALSE(queue.tryPop(item));
}

TEST(SpscQueue, KeepsOrderAcrossManyWrapArounds) {
    SpscQueue<int, 4> queue;
    int next = 0;
    int expected = 0;
    for (int round = 0; round < 500; ++round) {
        // Batches of three do not line up with a capacity of four, so successive rounds start at
        // different places in the ring.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(queue.tryPush(next++));
        }
        int item = -1;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(queue.tryPop(item));
            ASSERT_EQ(item, expected++);
        }
    }
}

// A small ring forces both threads through full and empty over and over.
TEST(SpscQueue, TwoThreadsLoseNothingAndKeepOrder) {
    PLECTARO_SKIP_WITHOUT_THREADS();
    constexpr std::uint32_t kItems = 200'000;
    SpscQueue<std::uint32_t, 64> queue;
    std::thread producer([&] {
        for (std::uint32_t i = 0; i < kItems; ++i) {
            while (!queue.tryPush(i)) {
                std::this_thread::yield();
            }
        }
    });
    std::uint32_t expected = 0;
    bool inOrder = true;
    while (expected < kItems) {
        std::uint32_t item = 0;
        if (!queue.tryPop(item)) {
            std::this_thread::yield();
            continue;
        }
        // A mismatch is only recorded here. Leaving the test early would destroy a thread that has
        // not been joined, which ends the program.
        inOrder = inOrder && item == expected;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    std::uint32_t leftover = 0;
    EXPECT_FALSE(queue.tryPop(leftover));
}

} // namespace
} // namespace plectaro::audio
