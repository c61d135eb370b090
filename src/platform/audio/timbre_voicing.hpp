#pragma once

#include "platform/services/tone.hpp"

#include <array>

namespace plectaro::audio {

// How the string behaves at one pitch; between anchors the mixer interpolates in log-frequency.
struct VoicingAnchor {
    double frequencyHz;
    // Time for the fundamental to fall by 60 dB.
    double decaySeconds;
    // Pole of the one-pole loop lowpass: the larger, the faster the upper harmonics die.
    double loopPole;
};

enum class ToneFilterKind { Peaking, Lowpass };

// One second-order filter after the string: body modes for the acoustic, pickup for the electric.
struct ToneFilterDesign {
    ToneFilterKind kind;
    double frequencyHz;
    double q;
    double gainDb;
};

struct TimbreVoicing {
    std::array<VoicingAnchor, 3> anchors;
    // Where the pick strikes, as a fraction of the string from the bridge; it notches harmonics.
    double pickPosition;
    // Lowpass pole on the pluck burst: 0 is a hard pick, towards 1 a soft thumb.
    double pluckSoftness;
    // RMS of the pluck burst, which sets the loudness of a fresh note.
    double pluckLevel;
    std::array<ToneFilterDesign, 2> toneFilters;
};

// The voicing at one pitch, read off the anchors.
struct StringVoicing {
    double decaySeconds;
    double loopPole;
};

const TimbreVoicing& voicingFor(services::Timbre timbre);

StringVoicing voicingAt(const TimbreVoicing& voicing, double frequencyHz);

} // namespace plectaro::audio
