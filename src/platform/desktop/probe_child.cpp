#include "platform/desktop/probe_child.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace plectaro::desktop {

namespace {

ProbeOutcome parse(const std::string& said) {
    ProbeOutcome outcome;
    if (said.rfind("no-library", 0) == 0) {
        outcome.noLibrary = true;
    } else if (said.rfind("status ", 0) == 0) {
        const long status = std::strtol(said.c_str() + 7, nullptr, 10);
        outcome.status = status >= 100 && status <= 999 ? static_cast<int>(status) : 0;
    }
    return outcome;
}

} // namespace

std::optional<ProbeChild> ProbeChild::start(const Request& request, std::string& why) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The app's window, sound and netlink sockets are none of the helper's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const std::string connect = std::to_string(request.connectTimeoutMs);
    const std::string total = std::to_string(request.totalTimeoutMs);
    // The address goes in as one argument of its own: no shell ever reads it.
    std::vector<char*> argv{const_cast<char*>(request.helper.c_str()),
                            const_cast<char*>(request.url.c_str()),
                            const_cast<char*>(connect.c_str()),
                            const_cast<char*>(total.c_str()),
                            const_cast<char*>(request.curlSoname.c_str()),
                            nullptr};
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, request.helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed != 0) {
        close(pipeFds[0]);
        why = "cannot start " + request.helper + ": " + std::strerror(failed);
        return std::nullopt;
    }
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    return ProbeChild(pid, pipeFds[0]);
}

ProbeChild::ProbeChild(ProbeChild&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), fd_(std::exchange(other.fd_, -1)),
      said_(std::move(other.said_)) {}

ProbeChild& ProbeChild::operator=(ProbeChild&& other) noexcept {
    if (this != &other) {
        end();
        pid_ = std::exchange(other.pid_, -1);
        fd_ = std::exchange(other.fd_, -1);
        said_ = std::move(other.said_);
    }
    return *this;
}

ProbeChild::~ProbeChild() {
    end();
}

void ProbeChild::end() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
    if (pid_ > 0) {
        // Still at work, or just done: either way it is gone at once.
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

std::optional<ProbeOutcome> ProbeChild::read() {
    std::array<char, 256> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
        if (got > 0) {
            // One short line is all the helper says; anything longer is not ours to keep.
            if (said_.size() < 256) {
                said_.append(buffer.data(), static_cast<std::size_t>(got));
            }
            if (said_.find('\n') != std::string::npos) {
                break; // its one line is in; whatever it does after does not count
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt; // nothing more yet
        }
        break;
    }
    // A whole line, or the pipe closed: the helper has said all it will.
    ProbeOutcome outcome = parse(said_);
    end();
    return outcome;
}

std::string probeHelperBesideThisProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    for (const std::filesystem::path& candidate :
         {self.parent_path() / kProbeHelperName,
          self.parent_path() / ".." / "libexec" / "plectaro" / kProbeHelperName}) {
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

} // namespace plectaro::desktop
