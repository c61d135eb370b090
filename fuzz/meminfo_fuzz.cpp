// /proc/meminfo as the kernel or a broken container may write it.
#include "platform/desktop/proc_memory.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)plectaro::desktop::parseMeminfo(
        std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
