#pragma once

#include "platform/services/memory.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace plectaro::desktop {

struct MemInfo {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
};

// Reads /proc/meminfo's text. "Available" is what the kernel could hand out without
// swapping (MemAvailable), or plain MemFree on kernels older than 3.14.
std::optional<MemInfo> parseMeminfo(std::string_view text);

// The machine's memory as the kernel reports it.
class ProcMemory : public services::Memory {
public:
    explicit ProcMemory(std::string path = "/proc/meminfo") : path_(std::move(path)) {}
    std::uint64_t totalBytes() const override;
    std::uint64_t freeBytes() const override;
    // There is no collector to run; freed heap goes back to the system instead.
    void collectNow() override;

private:
    MemInfo read() const;
    std::string path_;
};

} // namespace plectaro::desktop
