#pragma once

#include <cstddef>

namespace plectaro::storm {

// Bytes the program holds on the heap now, as its allocator counts them (the sanitizer's
// allocator when one is built in).
std::size_t liveHeapBytes();

} // namespace plectaro::storm
