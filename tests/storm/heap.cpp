#include "storm/heap.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define PLECTARO_STORM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLECTARO_STORM_ASAN 1
#endif
#endif

#if defined(PLECTARO_STORM_ASAN)
// The sanitizer runtime's own count; declared here since not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace plectaro::storm {

std::size_t liveHeapBytes() {
#if defined(PLECTARO_STORM_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

} // namespace plectaro::storm
