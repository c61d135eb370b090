#include "platform/audio/denormal_guard.hpp"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace plectaro::audio {

#if defined(__SSE__)
namespace {
// Flush-to-zero (bit 15) and denormals-are-zero (bit 6) of MXCSR.
constexpr unsigned kFlushBits = 0x8040u;
} // namespace

ScopedFlushDenormals::ScopedFlushDenormals() : saved_(_mm_getcsr()) {
    _mm_setcsr(static_cast<unsigned>(saved_) | kFlushBits);
}

ScopedFlushDenormals::~ScopedFlushDenormals() {
    _mm_setcsr(static_cast<unsigned>(saved_));
}

#elif defined(__aarch64__)
namespace {
// FZ, bit 24 of FPCR, on the phones' ARM cores.
constexpr unsigned long long kFlushBit = 1ull << 24;
} // namespace

ScopedFlushDenormals::ScopedFlushDenormals() {
    asm volatile("mrs %0, fpcr" : "=r"(saved_));
    asm volatile("msr fpcr, %0" : : "r"(saved_ | kFlushBit));
}

ScopedFlushDenormals::~ScopedFlushDenormals() {
    asm volatile("msr fpcr, %0" : : "r"(saved_));
}

#else
// Elsewhere the mixer's silence threshold frees voices long before their states go subnormal.
ScopedFlushDenormals::ScopedFlushDenormals() = default;
ScopedFlushDenormals::~ScopedFlushDenormals() = default;
#endif

} // namespace plectaro::audio
