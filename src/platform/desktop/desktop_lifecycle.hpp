#pragma once

#include "platform/services/lifecycle.hpp"

#include <functional>
#include <utility>

namespace plectaro::desktop {

// The app's exit: the main loop finishes the frame it is in and the process ends with 0.
// A relaunch ends the same way and leaves a note for main() to start the binary again once
// the window and the devices are closed; with relaunching off it is a plain exit.
class DesktopLifecycle : public services::Lifecycle {
public:
    DesktopLifecycle(std::function<void(int status)> endRun, bool relaunchAllowed)
        : endRun_(std::move(endRun)), relaunchAllowed_(relaunchAllowed) {}
    void exit() override { endRun_(0); }
    void relaunch() override {
        relaunchRequested_ = relaunchAllowed_;
        endRun_(0);
    }
    bool relaunchRequested() const { return relaunchRequested_; }

private:
    std::function<void(int)> endRun_;
    bool relaunchAllowed_;
    bool relaunchRequested_ = false;
};

} // namespace plectaro::desktop
