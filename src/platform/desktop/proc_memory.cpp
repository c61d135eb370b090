/*
 * Reads the kernel's memory table afresh for each query and picks the total and available figures
 * out of its text as bytes. When the file cannot be read or lacks a figure, both come out as zero,
 * so zero can mean unknown.
 */
#include "platform/desktop/proc_memory.hpp"

#include <charconv>
#include <fstream>
#include <iterator>
#include <malloc.h>

namespace plectaro::desktop {

namespace {

// "MemTotal:       16318220 kB" gives 16318220 × 1024.
std::optional<std::uint64_t> field(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view line =
            text.substr(at, end == std::string_view::npos ? text.npos : end - at);
        at = end == std::string_view::npos ? text.size() : end + 1;
        // The colon must follow the name at once, so a longer name with the same beginning does
        // not match; the size test keeps that index in range.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') {
            continue;
        }
        std::string_view rest = line.substr(name.size() + 1);
        // If only spaces are left, the search gives npos, and the min turns that into removing the
        // whole rest.
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        std::uint64_t value = 0;
        auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (ec != std::errc{}) {
            return std::nullopt;
        }
        std::string_view unit(ptr, static_cast<std::size_t>(rest.data() + rest.size() - ptr));
        unit.remove_prefix(std::min(unit.find_first_not_of(' '), unit.size()));
        if (unit == "kB") {
            return value * 1024;
        }
        // A bare number is taken as it stands, while a unit other than kB gives nothing rather
        // than a wrongly scaled figure.
        return unit.empty() ? std::optional(value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemInfo> parseMeminfo(std::string_view text) {
    std::optional<std::uint64_t> total = field(text, "MemTotal");
    std::optional<std::uint64_t> available = field(text, "MemAvailable");
    if (!available) {
        available = field(text, "MemFree");
    }
    if (!total || !available) {
        return std::nullopt;
    }
    return MemInfo{*total, *available};
}

MemInfo ProcMemory::read() const {
    std::ifstream in(path_);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseMeminfo(text).value_or(MemInfo{});
}

std::uint64_t ProcMemory::totalBytes() const {
    return read().totalBytes;
}
std::uint64_t ProcMemory::freeBytes() const {
    return read().availableBytes;
}

void ProcMemory::collectNow() {
    // The hook runs first so that the heap it frees is there for malloc_trim to hand back.
    if (onCollect) {
        onCollect();
    }
    malloc_trim(0);
}

} // namespace plectaro::desktop
