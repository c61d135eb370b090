#pragma once

#include "platform/services/tone.hpp"

namespace plectaro::services {

// Playback of the tones that artwork states start, plus the global controls the app uses.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const services::Tone& tone) = 0;
    virtual void stopAll() = 0;
    // volume 0..1, pan -1 (left) .. +1 (right); the app only ever uses centre pan.
    virtual void setVolume(double volume, double pan) = 0;
    // Ambient playback mixes with other apps' sound and obeys the silent switch on phones.
    virtual void setAmbient(bool ambient) = 0;
};

} // namespace plectaro::services
