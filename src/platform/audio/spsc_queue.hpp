#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <type_traits>

namespace plectaro::audio {

// A fixed ring between exactly one producer thread and one consumer thread. Neither side
// ever waits or allocates: a push into a full ring or a pop from an empty one just fails.
template <typename T, std::size_t Capacity> class SpscQueue {
    static_assert(std::has_single_bit(Capacity), "the index mask needs a power of two");
    static_assert(std::is_trivially_copyable_v<T>, "slots are overwritten in place");
    static_assert(std::atomic<std::size_t>::is_always_lock_free);

public:
    // Producer side.
    bool tryPush(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - cachedHead_ == Capacity) {
            cachedHead_ = head_.load(std::memory_order_acquire);
            if (tail - cachedHead_ == Capacity) {
                return false;
            }
        }
        slots_[tail & (Capacity - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side.
    bool tryPop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == cachedTail_) {
            cachedTail_ = tail_.load(std::memory_order_acquire);
            if (head == cachedTail_) {
                return false;
            }
        }
        item = slots_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    static constexpr std::size_t capacity() { return Capacity; }

private:
    // Each side's index on its own cache line, with the copy of the other side's index it
    // last saw, so the two threads do not keep stealing one line from each other.
    static constexpr std::size_t kCacheLine = 64;

    alignas(kCacheLine) std::atomic<std::size_t> head_{0};
    std::size_t cachedTail_ = 0;
    alignas(kCacheLine) std::atomic<std::size_t> tail_{0};
    std::size_t cachedHead_ = 0;
    alignas(kCacheLine) std::array<T, Capacity> slots_{};
};

} // namespace plectaro::audio
