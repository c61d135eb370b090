#include "platform/desktop/xdg_browser.hpp"

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

extern char** environ;

namespace plectaro::desktop {

XdgBrowser::XdgBrowser(std::string opener, Log log)
    : opener_(std::move(opener)), log_(std::move(log)) {
    if (!log_) {
        log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }
}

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
        log_("plectaro: cannot start " + opener_ + " to open " + url);
        return false;
    }
    children_.push_back({pid, url});
    return true;
}

void XdgBrowser::reap() {
    std::erase_if(children_, [this](const Child& child) {
        int status = 0;
        const pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == 0) {
            return false;
        }
        if (done == child.pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            log_("plectaro: " + opener_ + " could not open " + child.url + " (exit status " +
                 std::to_string(WEXITSTATUS(status)) + ")");
        } else if (done == child.pid && WIFSIGNALED(status)) {
            log_("plectaro: " + opener_ + " ended by signal " + std::to_string(WTERMSIG(status)) +
                 " while opening " + child.url);
        }
        return true;
    });
}

} // namespace plectaro::desktop
