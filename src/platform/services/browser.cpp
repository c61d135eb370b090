/*
 * Accepts a text as a web address by its lower-case scheme, the first character of its host and
 * then each of its bytes.
 */
#include "platform/services/browser.hpp"

namespace plectaro::services {

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else if (url.substr(0, 8) == "https://") {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '.' || rest.front() == '-') {
        return false;
    }
    for (unsigned char c : url) {
        // Drops control characters, spaces, DEL and non-ASCII bytes; as unsigned char, bytes from
        // 0x80 up stay above the limit.
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' ||
            c == '>') {
            return false;
        }
    }
    return true;
}

} // namespace plectaro::services
