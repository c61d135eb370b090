#pragma once

#include "platform/services/memory.hpp"

#include <functional>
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
    // There is no collector to run; the hook lets caches go, and freed heap goes back to
    // the system.
    void collectNow() override;

    // Called first by collectNow: the desktop's renderer drops what no screen shows.
    std::function<void()> onCollect;

private:
    MemInfo read() const;
    std::string path_;
};

} // namespace plectaro::desktop
