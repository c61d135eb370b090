/*
 * Turns volume and balance into one gain per channel and glides the output towards them in equal
 * steps, one per frame. setTarget fixes the step and the ramp length; apply uses up the ramp over
 * as many calls as it takes, then holds the gains constant.
 */
#include "platform/audio/master_gain.hpp"

#include <algorithm>
#include <cmath>

namespace plectaro::audio {

StereoGains balanceGains(double volume, double pan) {
    const double level = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
    const double balance = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
    // At volume 0.8 and pan 0.5 the left gain is 0.8 * 0.5 = 0.4, while the right stays at 0.8
    // because 1.5 is capped at 1.
    return {static_cast<float>(level * std::min(1.0, 1.0 - balance)),
            static_cast<float>(level * std::min(1.0, 1.0 + balance))};
}

void MasterGain::setTarget(double volume, double pan, bool immediately) {
    target_ = balanceGains(volume, pan);
    if (immediately) {
        current_ = target_;
        rampLeft_ = 0;
        return;
    }
    const auto frames = static_cast<float>(rampFrames_);
    // Measured from the gain in use now, not from the old target, so a change in mid-glide bends
    // the ramp without a jump.
    step_ = {(target_.left - current_.left) / frames, (target_.right - current_.right) / frames};
    rampLeft_ = rampFrames_;
}

void MasterGain::apply(const float* bus, float* interleavedStereo, int frames) {
    int frame = 0;
    for (; frame < frames && rampLeft_ > 0; ++frame, --rampLeft_) {
        current_.left += step_.left;
        current_.right += step_.right;
        interleavedStereo[2 * frame] = std::clamp(bus[frame] * current_.left, -1.0f, 1.0f);
        interleavedStereo[2 * frame + 1] = std::clamp(bus[frame] * current_.right, -1.0f, 1.0f);
        if (rampLeft_ == 1) {
            // Land exactly, so that volume 0 is true silence.
            current_ = target_;
        }
    }
    const StereoGains gains = current_;
    for (; frame < frames; ++frame) {
        interleavedStereo[2 * frame] = std::clamp(bus[frame] * gains.left, -1.0f, 1.0f);
        interleavedStereo[2 * frame + 1] = std::clamp(bus[frame] * gains.right, -1.0f, 1.0f);
    }
}

} // namespace plectaro::audio
