#pragma once

#include <cstdint>

namespace plectaro::services {

class Memory {
public:
    virtual ~Memory() = default;
    virtual std::uint64_t totalBytes() const = 0;
    virtual std::uint64_t freeBytes() const = 0;
    // Finish any collection under way, then collect everything now.
    virtual void collectNow() = 0;
};

} // namespace plectaro::services
