#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"
#include "platform/audio/pitch_meter.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;
using services::Tone;

constexpr double kRate = 48000.0;

MixerSettings withVoiceLimit(int limit) {
    MixerSettings settings;
    settings.voiceLimit = limit;
    return settings;
}

class AtTheVoiceLimit : public ::testing::TestWithParam<int> {};

TEST_P(AtTheVoiceLimit, NoMoreThanTheLimitRingAfterTheStealFades) {
    const int limit = GetParam();
    AudioEngine engine(withVoiceLimit(limit));
    for (int note = 0; note < limit + 20; ++note) {
        engine.play(
            {neckPitchHz(8 + note % 56), note % 2 == 0 ? Timbre::Acoustic : Timbre::Electric});
    }
    const StereoRender out = renderFrames(engine, framesIn(0.05));
    EXPECT_EQ(engine.soundingVoices(), limit);
    for (const float sample : out.interleaved) {
        ASSERT_TRUE(std::isfinite(sample) && std::fabs(sample) <= 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, AtTheVoiceLimit, ::testing::Values(1, 4, 64));

// With a single voice, what a steal does can be taken apart exactly, because mixing is linear:
// the old note ringing on alone, and the new note alone (rendered after the old one has died
// out, so it gets the same pluck noise), add up to what the mixer should play once the fade
// is over; during the fade the old note's share must shrink smoothly.
TEST(VoiceStealing, FadesTheOldNoteAndKeepsTheNewestWithoutAClick) {
    const Tone old{82.41, Timbre::Electric};
    const Tone newest{246.94, Timbre::Acoustic};
    const MixerSettings settings = withVoiceLimit(1);
    const int fadeFrames = framesIn(settings.stealFadeSeconds);
    const int frames = framesIn(0.2);

    AudioEngine stealing(settings);
    stealing.play(old);
    renderFrames(stealing, framesIn(0.5));
    stealing.play(newest);
    const std::vector<float> stolen = renderFrames(stealing, frames).left();

    AudioEngine oldAlone(settings);
    oldAlone.play(old);
    renderFrames(oldAlone, framesIn(0.5));
    const std::vector<float> oldRinging = renderFrames(oldAlone, frames).left();

    AudioEngine newestAlone(settings);
    newestAlone.play(old);
    do {
        renderFrames(newestAlone, framesIn(1.0));
    } while (newestAlone.soundingVoices() > 0);
    newestAlone.play(newest);
    const std::vector<float> newestRinging = renderFrames(newestAlone, frames).left();

    std::vector<float> oldShare(stolen.size());
    for (std::size_t n = 0; n < stolen.size(); ++n) {
        oldShare[n] = stolen[n] - newestRinging[n];
    }
    const std::span oldSpan = std::span(oldRinging).first(static_cast<std::size_t>(fadeFrames));
    const float allowedStep =
        largestStep(oldSpan) + 2.0f * peakOf(oldSpan) / static_cast<float>(fadeFrames);
    ASSERT_GT(peakOf(oldSpan), 4.0f * allowedStep) << "a hard cut must be able to show here";
    EXPECT_LE(largestStep(std::span(oldShare).first(static_cast<std::size_t>(fadeFrames) + 1)),
              allowedStep);
    EXPECT_LT(peakOf(std::span(oldShare).subspan(static_cast<std::size_t>(fadeFrames))), 1e-6f);
}

// Notes plucked one after another, each ringing a while before the next; the last one starts
// over the limit.
struct Pluck {
    Tone tone;
    double ringSeconds;
};

struct StealCase {
    const char* name;
    int voiceLimit;
    std::vector<Pluck> plucks;
    std::size_t victim;
};

class StealRule : public ::testing::TestWithParam<StealCase> {};

// The candidates are the oldest half; among them the quietest goes.
TEST_P(StealRule, TakesTheQuietestOfTheOldestNotes) {
    const StealCase& c = GetParam();
    AudioEngine stealing(withVoiceLimit(c.voiceLimit));
    AudioEngine reference(withVoiceLimit(c.voiceLimit + 1));
    for (std::size_t i = 0; i + 1 < c.plucks.size(); ++i) {
        stealing.play(c.plucks[i].tone);
        reference.play(c.plucks[i].tone);
        renderFrames(stealing, framesIn(c.plucks[i].ringSeconds));
        renderFrames(reference, framesIn(c.plucks[i].ringSeconds));
    }
    const Tone newest = c.plucks.back().tone;
    stealing.play(newest);
    renderFrames(stealing, framesIn(0.01));
    renderFrames(reference, framesIn(0.01));
    const std::vector<float> after = renderFrames(stealing, 32768).left();
    const std::vector<float> without = renderFrames(reference, 32768).left();

    for (std::size_t i = 0; i + 1 < c.plucks.size(); ++i) {
        SCOPED_TRACE(c.plucks[i].tone.frequencyHz);
        const double hz = c.plucks[i].tone.frequencyHz;
        const double ratio =
            componentAmplitude(after, kRate, hz) / componentAmplitude(without, kRate, hz);
        if (i == c.victim) {
            EXPECT_LT(ratio, 0.01);
        } else {
            EXPECT_NEAR(ratio, 1.0, 0.02);
        }
    }
    EXPECT_GT(componentAmplitude(after, kRate, newest.frequencyHz),
              10.0 * componentAmplitude(without, kRate, newest.frequencyHz));
}

// Every fundamental here lies at least 25 Hz (17 bins of the window) from every harmonic of
// the other notes, so each reads alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StealRule,
    ::testing::Values(
        // The high acoustic note has faded far below the low electric one, older though that is.
        StealCase{"QuieterOfTheOldest",
                  4,
                  {{{55.0, Timbre::Electric}, 0.05},
                   {{523.25, Timbre::Acoustic}, 2.0},
                   {{138.59, Timbre::Electric}, 0.02},
                   {{246.94, Timbre::Electric}, 0.05},
                   {{466.16, Timbre::Acoustic}, 0.0}},
                  1},
        // The high note is quieter, but it is among the newest, so the old one goes.
        StealCase{"NewestAreSpared",
                  2,
                  {{{55.0, Timbre::Electric}, 1.0},
                   {{1174.66, Timbre::Acoustic}, 0.6},
                   {{349.23, Timbre::Electric}, 0.0}},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace plectaro::audio::testing
