#pragma once

namespace plectaro::audio {

// While alive, the calling thread treats subnormal floats as zero. A decaying string's filter
// states drift towards subnormals, which are a hundred times slower on most CPUs.
class ScopedFlushDenormals {
public:
    ScopedFlushDenormals();
    ~ScopedFlushDenormals();
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;

private:
    // Unused where the platform has no flush-to-zero mode (WebAssembly).
    [[maybe_unused]] unsigned long long saved_ = 0;
};

} // namespace plectaro::audio
