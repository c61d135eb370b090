#include "platform/desktop/xdg_browser.hpp"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plectaro::desktop {

XdgBrowser::~XdgBrowser() {
    reap();
}

bool XdgBrowser::open(const std::string& url) {
    reap();
    if (!services::isWebAddress(url)) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return false;
    }
    // The window system's socket and the audio device are ours, not the browser's.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    std::string program = opener_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return false;
    }
    children_.push_back(pid);
    return true;
}

void XdgBrowser::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace plectaro::desktop
