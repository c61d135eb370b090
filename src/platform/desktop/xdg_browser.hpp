#pragma once

#include "platform/services/browser.hpp"

#include <string>
#include <sys/types.h>
#include <vector>

namespace plectaro::desktop {

// Opens web addresses with the desktop's opener, started straight from its path (no shell
// ever reads the address), with none of our file descriptors. Anything but a plain web
// address is refused.
class XdgBrowser : public services::Browser {
public:
    explicit XdgBrowser(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    ~XdgBrowser() override;
    XdgBrowser(const XdgBrowser&) = delete;
    XdgBrowser& operator=(const XdgBrowser&) = delete;

    bool open(const std::string& url) override;

private:
    // Openers hand the address on and exit; those that have are collected here, so none
    // lingers as a zombie.
    void reap();

    std::string opener_;
    std::vector<pid_t> children_;
};

} // namespace plectaro::desktop
