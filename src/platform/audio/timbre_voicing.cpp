#include "platform/audio/timbre_voicing.hpp"

#include <algorithm>
#include <cmath>

namespace plectaro::audio {

namespace {

// Steel strings: a bright, hard pick near the bridge, a long ring, and the two lowest body
// modes (the air in the box and the top plate) lifting the bass.
constexpr TimbreVoicing kAcoustic{
    .anchors = {{{30.87, 7.0, 0.55}, {196.0, 4.5, 0.30}, {1480.0, 2.0, 0.06}}},
    .pickPosition = 0.13,
    .pluckSoftness = 0.20,
    .pluckLevel = 0.11,
    .toneFilters = {{{ToneFilterKind::Peaking, 105.0, 3.0, 6.0},
                     {ToneFilterKind::Peaking, 220.0, 2.5, 4.0}}},
};

// A solid body rings longer; the magnetic pickup rolls off the top above its resonance and
// a softer pick further from the bridge rounds the attack.
constexpr TimbreVoicing kElectric{
    .anchors = {{{30.87, 10.0, 0.60}, {196.0, 7.0, 0.35}, {1480.0, 3.5, 0.04}}},
    .pickPosition = 0.22,
    .pluckSoftness = 0.45,
    .pluckLevel = 0.11,
    .toneFilters = {{{ToneFilterKind::Lowpass, 3000.0, 1.5, 0.0},
                     {ToneFilterKind::Peaking, 140.0, 1.0, 3.0}}},
};

StringVoicing lerp(const VoicingAnchor& low, const VoicingAnchor& high, double t) {
    return {low.decaySeconds + t * (high.decaySeconds - low.decaySeconds),
            low.loopPole + t * (high.loopPole - low.loopPole)};
}

} // namespace

const TimbreVoicing& voicingFor(services::Timbre timbre) {
    return timbre == services::Timbre::Electric ? kElectric : kAcoustic;
}

StringVoicing voicingAt(const TimbreVoicing& voicing, double frequencyHz) {
    const auto& anchors = voicing.anchors;
    if (frequencyHz <= anchors.front().frequencyHz) {
        return lerp(anchors.front(), anchors.front(), 0.0);
    }
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        const VoicingAnchor& low = anchors[i - 1];
        const VoicingAnchor& high = anchors[i];
        if (frequencyHz <= high.frequencyHz) {
            const double t = std::log(frequencyHz / low.frequencyHz) /
                             std::log(high.frequencyHz / low.frequencyHz);
            return lerp(low, high, std::clamp(t, 0.0, 1.0));
        }
    }
    return lerp(anchors.back(), anchors.back(), 0.0);
}

} // namespace plectaro::audio
