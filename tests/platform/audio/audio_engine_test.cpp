/*
 * Checks the engine through its command queue: play, stopAll and setVolume are queued, and render
 * takes them up and writes interleaved stereo. So a test of sound queues first, renders next, and
 * only then reads the samples or soundingVoices. The last test moves rendering to a second thread
 * while commands keep coming.
 */
#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"
#include "support/thread_guard.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <thread>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;
using services::Tone;

TEST(AudioEngine, APlayQueuedBeforeARenderSoundsAtTheStartOfIt) {
    AudioEngine engine;
    engine.play({neckPitchHz(30), Timbre::Acoustic});
    const StereoRender block = renderFrames(engine, 256);
    // 16 frames, a third of a millisecond at 48 kHz, times 2 channels: a note starting later in
    // the block would fail.
    EXPECT_GT(peakOf(std::span(block.interleaved).first(2 * 16)), 0.01f);
    EXPECT_EQ(engine.soundingVoices(), 1);
}

TEST(AudioEngine, AStopQueuedBeforeARenderStartsFadingInIt) {
    AudioEngine engine;
    engine.play({neckPitchHz(20), Timbre::Electric});
    renderFrames(engine, framesIn(0.2));
    engine.stopAll();
    const std::vector<float> block = renderFrames(engine, framesIn(0.02)).left();
    // 960 frames are rendered and the last 192 must be exactly zero, so the fade has 768 frames,
    // 16 ms, to finish.
    const std::span tail = std::span(block).last(framesIn(0.004));
    EXPECT_EQ(peakOf(tail), 0.0f);
}

TEST(AudioEngine, TheSameSeedRendersTheSameSamples) {
    // Each call builds a new engine, so nothing but the seed can differ between two renders.
    const auto render = [](std::uint32_t seed) {
        MixerSettings settings;
        settings.noiseSeed = seed;
        AudioEngine engine(settings);
        engine.play({neckPitchHz(25), Timbre::Acoustic});
        engine.play({neckPitchHz(40), Timbre::Electric});
        return renderFrames(engine, 4096).interleaved;
    };
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
}

TEST(AudioEngine, RemembersTheAmbientFlag) {
    AudioEngine engine;
    EXPECT_FALSE(engine.ambient());
    engine.setAmbient(true);
    EXPECT_TRUE(engine.ambient());
    engine.setAmbient(false);
    EXPECT_FALSE(engine.ambient());
}

struct Playability {
    double frequencyHz;
    bool sounds;
};

class ToneRange : public ::testing::TestWithParam<Playability> {};

// The delay lines are sized for the lowest playable note at construction; anything outside
// the range is dropped rather than played wrong or out of bounds.
TEST_P(ToneRange, PlaysOnlyWhatTheStringsCanHold) {
    const Playability c = GetParam();
    AudioEngine engine;
    engine.play({c.frequencyHz, Timbre::Acoustic});
    const StereoRender out = renderFrames(engine, 2048);
    EXPECT_EQ(engine.soundingVoices(), c.sounds ? 1 : 0);
    EXPECT_EQ(peakOf(out.interleaved) > 0.0f, c.sounds);
}

// Both ends of the range, 20 and 6000 Hz, are playable. NaN needs its own case because it compares
// false with both limits.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, ToneRange,
    ::testing::Values(Playability{0.0, false}, Playability{-440.0, false},
                      Playability{std::numeric_limits<double>::quiet_NaN(), false},
                      Playability{std::numeric_limits<double>::infinity(), false},
                      Playability{19.9, false}, Playability{20.0, true}, Playability{6000.0, true},
                      Playability{6001.0, false}));

TEST(AudioEngine, AFullQueueDropsAndCountsTheRest) {
    AudioEngine engine;
    const int extra = 10;
    for (std::size_t i = 0; i < AudioEngine::kQueueCapacity + extra; ++i) {
        engine.setVolume(0.5, 0.0);
    }
    EXPECT_EQ(engine.droppedCommands(), static_cast<std::uint64_t>(extra));
    renderFrames(engine, 256);
    engine.play({220.0, Timbre::Acoustic});
    renderFrames(engine, 256);
    // The render emptied the queue, so the play gets in; the count keeps the 10 earlier drops.
    EXPECT_EQ(engine.droppedCommands(), static_cast<std::uint64_t>(extra));
    EXPECT_EQ(engine.soundingVoices(), 1);
}

// The app thread plays while a device thread renders, as on the desktop.
TEST(AudioEngine, TheAppThreadAndTheDeviceThreadRunTogether) {
    PLECTARO_SKIP_WITHOUT_THREADS();
    AudioEngine engine;
    constexpr int kNotes = 200;
    std::atomic<bool> appDone = false;
    float loudest = 0.0f;
    std::thread device([&] {
        std::vector<float> block(2 * 256);
        // Waiting for the flag alone could end the loop before a voice has sounded.
        while (!appDone.load() || engine.soundingVoices() == 0) {
            engine.render(block.data(), 256);
            loudest = std::max(loudest, peakOf(block));
        }
        // Notes queued after the loop's last render but before the flag was set are taken up here.
        engine.render(block.data(), 256);
    });
    for (int note = 0; note < kNotes; ++note) {
        // Pitches run from 8 to 63. With the volume set at notes 0, 50, 100 and 150 this makes 204
        // commands, none of which may be dropped.
        engine.play({neckPitchHz(8 + note % 56), note % 2 ? Timbre::Electric : Timbre::Acoustic});
        if (note % 50 == 0) {
            engine.setVolume(0.9, 0.0);
        }
    }
    appDone = true;
    // loudest is a plain float: only after the join may this thread read it.
    device.join();
    EXPECT_EQ(engine.droppedCommands(), 0u);
    EXPECT_EQ(engine.soundingVoices(), MixerSettings{}.voiceLimit);
    EXPECT_GT(loudest, 0.01f);
}

} // namespace
} // namespace plectaro::audio::testing
