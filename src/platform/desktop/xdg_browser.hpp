#pragma once

#include "platform/services/browser.hpp"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plectaro::desktop {

// Opens web addresses with the desktop's opener, started straight from its path (no shell
// ever reads the address), with none of our file descriptors. Anything but a plain web
// address is refused. open() tells whether the opener started; the app never waits for
// it, so an opener that later fails (xdg-open exits 1 to 4 when it finds no browser) is
// written to the log when it is collected, at the next open() or when the browser goes.
class XdgBrowser : public services::Browser {
public:
    using Log = std::function<void(const std::string& line)>;
    // The log defaults to standard error.
    explicit XdgBrowser(std::string opener = "xdg-open", Log log = {});
    ~XdgBrowser() override;
    XdgBrowser(const XdgBrowser&) = delete;
    XdgBrowser& operator=(const XdgBrowser&) = delete;

    bool open(const std::string& url) override;

private:
    // Openers hand the address on and exit; those that have are collected here, so none
    // lingers as a zombie.
    void reap();

    struct Child {
        pid_t pid;
        std::string url;
    };

    std::string opener_;
    Log log_;
    std::vector<Child> children_;
};

} // namespace plectaro::desktop
