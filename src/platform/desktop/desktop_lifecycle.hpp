#pragma once

#include "platform/services/lifecycle.hpp"

#include <functional>
#include <utility>

namespace plectaro::desktop {

// The app's exit: the main loop finishes the frame it is in and the process ends with 0.
class DesktopLifecycle : public services::Lifecycle {
public:
    explicit DesktopLifecycle(std::function<void(int status)> endRun)
        : endRun_(std::move(endRun)) {}
    void exit() override { endRun_(0); }

private:
    std::function<void(int)> endRun_;
};

} // namespace plectaro::desktop
