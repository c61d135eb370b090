#pragma once

#include <functional>

namespace plectaro {

// The few steps of the screens above the services that a reward or house-ad handler takes
// when the user answers it: the way to the fretboard and switching swipe navigation. The
// composition root hands them in, so the services never include a screen.
struct ShellSteps {
    std::function<void()> reDirectFrets;
    std::function<void()> attachSwipe;
    std::function<void()> detachSwipe;
};

} // namespace plectaro
