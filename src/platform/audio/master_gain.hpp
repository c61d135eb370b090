#pragma once

namespace plectaro::audio {

struct StereoGains {
    float left;
    float right;
};

// Pan as a balance: the centre keeps both channels at full volume, and panning only turns
// the far side down, so the app's centred notes are as loud as the volume says.
StereoGains balanceGains(double volume, double pan);

// The global volume and pan, glided over a few milliseconds so that a change never clicks.
class MasterGain {
public:
    explicit MasterGain(int rampFrames) : rampFrames_(rampFrames > 0 ? rampFrames : 1) {}

    // `immediately` skips the glide, for when nothing is sounding anyway.
    void setTarget(double volume, double pan, bool immediately);

    // Spreads the mono `bus` over interleaved stereo, clamped to the device's [-1, 1].
    void apply(const float* bus, float* interleavedStereo, int frames);

    StereoGains current() const { return current_; }

private:
    int rampFrames_;
    int rampLeft_ = 0;
    StereoGains current_{1.0f, 1.0f};
    StereoGains target_{1.0f, 1.0f};
    StereoGains step_{0.0f, 0.0f};
};

} // namespace plectaro::audio
