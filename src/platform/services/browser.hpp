#pragma once

#include <string>
#include <string_view>

namespace plectaro::services {

// Opens a web or store address in the system browser, in a new window.
class Browser {
public:
    virtual ~Browser() = default;
    // Returns false when the address is refused (not http or https) or the opener could not
    // be started. True means the address was handed on; the app never waits to learn
    // whether a browser then showed it.
    virtual bool open(const std::string& url) = 0;
};

// Only plain web addresses may leave the app: an http(s) scheme, a host, and no
// characters that a shell or an opener could read as something else.
bool isWebAddress(std::string_view url);

} // namespace plectaro::services
