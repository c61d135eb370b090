#pragma once

#include <string>
#include <vector>

namespace plectaro::desktop {

// How this process was started, taken at start so that a relaunch repeats it exactly.
struct LaunchCommand {
    // The binary's path as the kernel knew it at start, so an update installed meanwhile
    // over the same path is what starts.
    std::string executable;
    std::vector<std::string> arguments; // argv as given, argv[0] included
};

LaunchCommand currentLaunchCommand(int argc, const char* const* argv);

// Starts the command as a new process with this process's environment, no shell in between,
// and returns at once; false when it could not be started. Call it once nothing of the old
// run is open any more: the new run inherits whatever descriptors are left.
bool startAgain(const LaunchCommand& command);

} // namespace plectaro::desktop
