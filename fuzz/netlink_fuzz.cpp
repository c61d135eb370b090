// Messages read from the kernel's netlink socket: any bytes at all are looked at without
// reading past them.
#include "platform/desktop/network_watch.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so the sanitizer sees any read beyond the message.
    std::vector<std::uint8_t> message(data, data + size);
    (void)plectaro::desktop::holdsNetworkChange(message.data(), message.size());
    return 0;
}
