/*
 * Records the running program's path and arguments, and spawns a new process from such a record.
 * The path comes from /proc/self/exe, with argv[0] standing in when that link cannot be read.
 */
#include "platform/desktop/relaunch.hpp"

#include <climits>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace plectaro::desktop {

LaunchCommand currentLaunchCommand(int argc, const char* const* argv) {
    LaunchCommand command;
    for (int i = 0; i < argc; ++i) {
        command.arguments.emplace_back(argv[i]);
    }
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string's length has to come from its return
    // value.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        command.executable.assign(path, static_cast<std::size_t>(n));
    } else if (!command.arguments.empty()) {
        command.executable = command.arguments.front();
    }
    return command;
}

bool startAgain(const LaunchCommand& command) {
    if (command.executable.empty() || command.arguments.empty()) {
        return false;
    }
    // These pointers borrow the command's own strings, and posix_spawn finds the end of the list
    // by its null.
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp: the path is absolute, and PATH must not pick another.
    return posix_spawn(&pid, command.executable.c_str(), nullptr, nullptr, argv.data(), environ) ==
           0;
}

} // namespace plectaro::desktop
