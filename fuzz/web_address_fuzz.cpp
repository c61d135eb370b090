// Addresses handed to the browser: an accepted one is http(s) and carries nothing that a
// shell or an opener could read as something else.
#include "platform/services/browser.hpp"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (!plectaro::services::isWebAddress(url)) {
        return 0;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        __builtin_trap();
    }
    for (unsigned char c : url) {
        if (c <= ' ' || c == '"' || c == '\'' || c == '`' || c == '\\' || c >= 0x7f) {
            __builtin_trap();
        }
    }
    return 0;
}
