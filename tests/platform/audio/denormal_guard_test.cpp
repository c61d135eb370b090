/*
 * Shows that ScopedFlushDenormals turns subnormal results into zero only within its own scope.
 */
#include "platform/audio/denormal_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace plectaro::audio {
namespace {

[[maybe_unused]] float scaledDown(float value) {
    // Volatile keeps the product from being worked out at compile time.
    volatile float scale = 1e-3f;
    return value * scale;
}

TEST(ScopedFlushDenormals, FlushesWhileAliveAndRestoresAfter) {
#if defined(__SSE__) || defined(__aarch64__)
    // 1e-36 times 1e-3 is 1e-39, below the smallest normal float.
    const float smallest = 1e-36f;
    ASSERT_EQ(std::fpclassify(scaledDown(smallest)), FP_SUBNORMAL);
    {
        const ScopedFlushDenormals flush;
        EXPECT_EQ(scaledDown(smallest), 0.0f);
    }
    EXPECT_EQ(std::fpclassify(scaledDown(smallest)), FP_SUBNORMAL);
#else
    GTEST_SKIP() << "no flush-to-zero control on this CPU";
#endif
}

} // namespace
} // namespace plectaro::audio
