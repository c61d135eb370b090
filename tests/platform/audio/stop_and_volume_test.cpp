/*
 * Checks how stopping and volume changes shape the engine's output. Most tests play the same
 * four-note chord, and where a comparison is needed a second engine with the same notes and no
 * command supplies the untouched signal. Fades are judged by the largest jump between neighbouring
 * samples and by exact silence afterwards, volume and pan by comparing the channels frame by
 * frame.
 */
#include "platform/audio/audio_engine.hpp"
#include "platform/audio/offline_render.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <span>

namespace plectaro::audio::testing {
namespace {

using services::Timbre;
using services::Tone;

constexpr std::array kChord{Tone{82.41, Timbre::Acoustic}, Tone{123.47, Timbre::Acoustic},
                            Tone{164.81, Timbre::Electric}, Tone{207.65, Timbre::Electric}};

void playChord(AudioEngine& engine) {
    for (const Tone& tone : kChord) {
        engine.play(tone);
    }
}

// A fade may add at most its own slope to the signal's steps; a hard cut would add the
// whole amplitude in one sample.
float allowedStep(std::span<const float> untouched, int fadeFrames) {
    // With a peak of 0.5 and a fade of 240 frames, the fade may add 2 * 0.5 / 240, about 0.004,
    // whereas a cut could jump by 0.5. The factor of two leaves room for a fade that is at times
    // steeper than a straight line.
    return largestStep(untouched) + 2.0f * peakOf(untouched) / static_cast<float>(fadeFrames);
}

struct FadeOut {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*command)(AudioEngine&);
    double fadeSeconds;
};

class FadingOut : public ::testing::TestWithParam<FadeOut> {};

// Two engines get the same notes; one then stops (or turns the volume down), the other rings
// on as the reference for how large the signal's own steps are.
TEST_P(FadingOut, ReachesSilenceWithinItsFadeWithoutAClick) {
    const FadeOut& c = GetParam();
    // The cases take their fade times from a default MixerSettings, so the engines must use the
    // defaults too.
    const MixerSettings settings;
    AudioEngine faded(settings);
    AudioEngine ringing(settings);
    playChord(faded);
    playChord(ringing);
    renderFrames(faded, framesIn(0.3));
    renderFrames(ringing, framesIn(0.3));

    c.command(faded);
    const int fadeFrames = framesIn(c.fadeSeconds);
    // The render must be longer than the fade by at least one frame, since the spans below reach
    // to fadeFrames + 1.
    const StereoRender after = renderFrames(faded, 4096);
    const StereoRender reference = renderFrames(ringing, 4096);

    for (const int channel : {0, 1}) {
        SCOPED_TRACE(channel);
        const std::vector<float> samples = after.channel(channel);
        const std::vector<float> untouched = reference.channel(channel);
        // The extra frame includes the step from the last faded sample into silence, where a fade
        // that ended too early would click.
        const std::span fade = std::span(samples).first(static_cast<std::size_t>(fadeFrames) + 1);
        EXPECT_LE(largestStep(fade), allowedStep(untouched, fadeFrames));
        EXPECT_EQ(peakOf(std::span(samples).subspan(static_cast<std::size_t>(fadeFrames))), 0.0f);
    }
    // Without this check a chord that had already died away would pass both expectations above.
    ASSERT_GT(peakOf(reference.left()), 0.05f) << "the chord should still be loud here";
}

INSTANTIATE_TEST_SUITE_P(Commands, FadingOut,
                         ::testing::Values(FadeOut{"StopAll", [](AudioEngine& e) { e.stopAll(); },
                                                   MixerSettings{}.stopFadeSeconds},
                                           FadeOut{"VolumeToZero",
                                                   [](AudioEngine& e) { e.setVolume(0.0, 0.0); },
                                                   MixerSettings{}.volumeRampSeconds}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StopAll, FreesEveryVoice) {
    AudioEngine engine;
    playChord(engine);
    renderFrames(engine, framesIn(0.1));
    engine.stopAll();
    // Voices are released only as frames are rendered, so this stretch has to outlast the stop
    // fade.
    renderFrames(engine, framesIn(0.05));
    EXPECT_EQ(engine.soundingVoices(), 0);
}

TEST(StopAll, ANoteAfterItStillSounds) {
    AudioEngine engine;
    playChord(engine);
    renderFrames(engine, framesIn(0.1));
    engine.stopAll();
    // Nothing is rendered between the stop and this note, so the engine must keep their order: the
    // stop ends the chord and spares the note that follows.
    engine.play({196.0, Timbre::Acoustic});
    const std::vector<float> later = renderFrames(engine, framesIn(0.3)).left();
    EXPECT_EQ(engine.soundingVoices(), 1);
    // Only the last 0.1 s is measured, long after the chord's fade, so the level comes from the
    // new note.
    EXPECT_GT(peakOf(std::span(later).last(framesIn(0.1))), 0.01f);
}

struct VolumeCase {
    double volume;
    double pan;
    float left;
    float right;
};

class VolumeAndPan : public ::testing::TestWithParam<VolumeCase> {};

// Centre pan is full level on both sides; panning turns only the far side down.
TEST_P(VolumeAndPan, ScaleEachChannel) {
    const VolumeCase& c = GetParam();
    AudioEngine adjusted;
    AudioEngine reference;
    // The comparison starts at frame 0, so a volume set before the first render must apply at once
    // and not ramp in.
    adjusted.setVolume(c.volume, c.pan);
    playChord(adjusted);
    playChord(reference);
    const StereoRender out = renderFrames(adjusted, 8192);
    const StereoRender full = renderFrames(reference, 8192);

    ASSERT_GT(peakOf(full.left()), 0.1f);
    for (int frame = 0; frame < out.frames(); ++frame) {
        // The reference's left sample serves both channels, which also requires centre pan to give
        // identical sides.
        const float mono = full.interleaved[2 * static_cast<std::size_t>(frame)];
        ASSERT_NEAR(out.interleaved[2 * static_cast<std::size_t>(frame)], c.left * mono, 1e-6f);
        ASSERT_NEAR(out.interleaved[2 * static_cast<std::size_t>(frame) + 1], c.right * mono,
                    1e-6f);
    }
}

// Volume is limited to 1 and pan to -1 to 1, as the last case shows. The far side is scaled by 1 -
// |pan|: volume 0.8 with pan 0.5 gives 0.8 * 0.5 = 0.4 on the left and 0.8 on the right.
INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeAndPan,
    ::testing::Values(VolumeCase{1.0, 0.0, 1.0f, 1.0f}, VolumeCase{0.0, 0.0, 0.0f, 0.0f},
                      VolumeCase{0.5, 0.0, 0.5f, 0.5f}, VolumeCase{1.0, -1.0, 1.0f, 0.0f},
                      VolumeCase{1.0, 1.0, 0.0f, 1.0f}, VolumeCase{0.8, 0.5, 0.4f, 0.8f},
                      VolumeCase{2.0, -3.0, 1.0f, 0.0f}));

TEST(Volume, ZeroIsSilentWhateverPlays) {
    AudioEngine engine;
    engine.setVolume(0.0, 0.0);
    playChord(engine);
    const StereoRender out = renderFrames(engine, framesIn(0.5));
    EXPECT_EQ(peakOf(out.interleaved), 0.0f);
    // Volume scales the output only; muted voices keep running and stay counted.
    EXPECT_EQ(engine.soundingVoices(), static_cast<int>(kChord.size()));
}

} // namespace
} // namespace plectaro::audio::testing
