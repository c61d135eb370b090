#include "platform/audio/voice_mixer.hpp"

#include "platform/audio/pluck_burst.hpp"
#include "platform/audio/string_tuning.hpp"
#include "platform/audio/timbre_voicing.hpp"
#include "platform/audio/tone_filter.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

namespace plectaro::audio {

namespace {

// -94 dBFS: below the last bit of 16-bit output, so nobody hears a voice end there.
constexpr float kSilence = 2.0e-5f;
// Quiet for this long (well over the longest period) before a voice counts as finished,
// so that a quiet stretch inside one slow period is not mistaken for the end.
constexpr int kQuietFramesToFree = 4096;
// A chunk of a low note can fall between its peaks, so the level the stealing rule compares
// holds each peak and lets it sink by 20 dB over 50 ms, the period of the lowest note.
constexpr float kLevelFallPerFrame = -2.302585f / 2400.0f; // ln(0.1) over 2400 frames
// Above this the loop is too short for the allpass and the pick notch to make sense.
constexpr double kHighestPeriodFraction = 1.0 / 8.0;

constexpr std::array kTimbres{services::Timbre::Acoustic, services::Timbre::Electric};

int framesFor(double seconds, int sampleRate) {
    return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

std::size_t timbreIndex(services::Timbre timbre) {
    return timbre == services::Timbre::Electric ? 1 : 0;
}

} // namespace

VoiceMixer::VoiceMixer(const MixerSettings& settings)
    : settings_(settings),
      stopFadeFrames_(framesFor(settings.stopFadeSeconds, settings.sampleRate)),
      stealFadeFrames_(framesFor(settings.stealFadeSeconds, settings.sampleRate)),
      noise_(settings.noiseSeed),
      master_(framesFor(settings.volumeRampSeconds, settings.sampleRate)) {
    assert(settings.sampleRate > 0 && settings.voiceLimit > 0 && settings.lowestFrequencyHz > 0.0);
    settings_.stealFadeSlots = std::max(1, settings.stealFadeSlots);

    const auto lineLength =
        static_cast<std::size_t>(std::ceil(settings.sampleRate / settings.lowestFrequencyHz)) + 2;
    const auto voiceCount =
        static_cast<std::size_t>(settings_.voiceLimit + settings_.stealFadeSlots);
    lines_.assign(lineLength * voiceCount, 0.0f);
    voices_.resize(voiceCount);
    for (std::size_t i = 0; i < voiceCount; ++i) {
        voices_[i].string = PluckedString(std::span(lines_).subspan(i * lineLength, lineLength));
    }
    candidates_.reserve(voiceCount);
    burst_.assign(lineLength, 0.0f);
    burstScratch_.assign(lineLength, 0.0f);
    for (const services::Timbre timbre : kTimbres) {
        const TimbreVoicing& voicing = voicingFor(timbre);
        for (std::size_t f = 0; f < voicing.toneFilters.size(); ++f) {
            toneFilters_[timbreIndex(timbre)][f] =
                designToneFilter(voicing.toneFilters[f], settings.sampleRate);
        }
    }
}

bool VoiceMixer::isPlayable(double frequencyHz) const {
    return std::isfinite(frequencyHz) && frequencyHz >= settings_.lowestFrequencyHz &&
           frequencyHz <= settings_.sampleRate * kHighestPeriodFraction;
}

void VoiceMixer::start(const services::Tone& tone) {
    if (!isPlayable(tone.frequencyHz)) {
        return;
    }
    const auto ringing = std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
        return voice.state == VoiceState::Ringing;
    });
    if (ringing >= settings_.voiceLimit) {
        release(*stealVictim(), stealFadeFrames_);
    }

    const TimbreVoicing& voicing = voicingFor(tone.timbre);
    const LoopTuning tuning =
        tuneLoop(tone.frequencyHz, settings_.sampleRate, voicingAt(voicing, tone.frequencyHz));
    const std::span<float> burst =
        std::span(burst_).first(static_cast<std::size_t>(tuning.delayLength));
    writePluckBurst(burst, burstScratch_, voicing, noise_);

    Voice& voice = claimVoice();
    voice.string.pluck(tuning, toneFilters_[timbreIndex(tone.timbre)], burst);
    voice.state = VoiceState::Ringing;
    voice.serial = nextSerial_++;
    voice.fadeGain = 1.0f;
    voice.fadeStep = 0.0f;
    voice.fadeFramesLeft = 0;
    voice.level = 0.0f;
    for (const float sample : burst) {
        voice.level = std::max(voice.level, std::fabs(sample));
    }
    voice.quietFrames = 0;
}

VoiceMixer::Voice& VoiceMixer::claimVoice() {
    const auto idle = std::find_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
        return voice.state == VoiceState::Idle;
    });
    if (idle != voices_.end()) {
        return *idle;
    }
    // Every spare voice is still fading (many notes inside one steal fade): reuse the one
    // nearest its end, whose cut is the smallest.
    Voice* nearestEnd = nullptr;
    for (Voice& voice : voices_) {
        if (voice.state == VoiceState::Releasing &&
            (nearestEnd == nullptr || voice.level < nearestEnd->level)) {
            nearestEnd = &voice;
        }
    }
    assert(nearestEnd != nullptr);
    return *nearestEnd;
}

// The oldest half of the ringing notes are the candidates, so a note just played is never
// the one cut; among them the quietest goes, being the one least missed.
VoiceMixer::Voice* VoiceMixer::stealVictim() {
    candidates_.clear();
    for (Voice& voice : voices_) {
        if (voice.state == VoiceState::Ringing) {
            candidates_.push_back({voice.serial, &voice});
        }
    }
    assert(!candidates_.empty());
    const auto oldestHalf =
        candidates_.begin() + static_cast<std::ptrdiff_t>((candidates_.size() + 1) / 2);
    std::nth_element(
        candidates_.begin(), oldestHalf - 1, candidates_.end(),
        [](const StealCandidate& a, const StealCandidate& b) { return a.serial < b.serial; });
    const auto victim = std::min_element(
        candidates_.begin(), oldestHalf, [](const StealCandidate& a, const StealCandidate& b) {
            return a.voice->level != b.voice->level ? a.voice->level < b.voice->level
                                                    : a.serial < b.serial;
        });
    return victim->voice;
}

void VoiceMixer::release(Voice& voice, int fadeFrames) {
    // A voice already on its way out keeps whichever fade ends sooner.
    if (voice.state == VoiceState::Releasing && voice.fadeFramesLeft <= fadeFrames) {
        return;
    }
    voice.state = VoiceState::Releasing;
    voice.fadeFramesLeft = fadeFrames;
    voice.fadeStep = voice.fadeGain / static_cast<float>(fadeFrames);
}

void VoiceMixer::stopAll() {
    for (Voice& voice : voices_) {
        if (voice.state != VoiceState::Idle) {
            release(voice, stopFadeFrames_);
        }
    }
}

void VoiceMixer::setVolume(double volume, double pan) {
    master_.setTarget(volume, pan, soundingVoices() == 0);
}

int VoiceMixer::soundingVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) {
        return voice.state != VoiceState::Idle;
    }));
}

void VoiceMixer::render(float* interleavedStereo, int frames) {
    for (int done = 0; done < frames; done += kChunkFrames) {
        renderChunk(interleavedStereo + 2 * done, std::min(kChunkFrames, frames - done));
    }
}

void VoiceMixer::renderChunk(float* interleavedStereo, int frames) {
    std::fill_n(bus_.begin(), frames, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.state != VoiceState::Idle) {
            mixVoice(voice, frames);
        }
    }
    master_.apply(bus_.data(), interleavedStereo, frames);
}

void VoiceMixer::mixVoice(Voice& voice, int frames) {
    int live = frames;
    bool faded = false;
    if (voice.state == VoiceState::Releasing) {
        faded = voice.fadeFramesLeft <= frames;
        live = std::min(frames, voice.fadeFramesLeft);
        voice.fadeFramesLeft -= live;
    }

    voice.string.render(voiceSamples_.data(), live);
    float gain = voice.fadeGain;
    const float step = voice.fadeStep;
    float peak = 0.0f;
    for (int i = 0; i < live; ++i) {
        const float sample = voiceSamples_[i];
        peak = std::max(peak, std::fabs(sample));
        bus_[i] += sample * gain;
        gain -= step;
    }
    voice.fadeGain = gain;
    voice.level = std::max(peak * gain,
                           voice.level * std::exp(kLevelFallPerFrame * static_cast<float>(live)));
    voice.quietFrames = peak < kSilence ? voice.quietFrames + live : 0;

    if (faded || voice.quietFrames >= kQuietFramesToFree) {
        voice.state = VoiceState::Idle;
    }
}

} // namespace plectaro::audio
