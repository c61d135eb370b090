// Cost of the plucked-string voice and of a full 64-voice mix, beside STK's stk::Plucked,
// and a table of measured pitch errors for both, read with the tests' own pitch meter.

#include "platform/audio/audio_engine.hpp"
#include "platform/audio/denormal_guard.hpp"
#include "platform/audio/pitch_meter.hpp"
#include "platform/audio/pluck_burst.hpp"
#include "platform/audio/plucked_string.hpp"
#include "platform/audio/string_tuning.hpp"
#include "platform/audio/timbre_voicing.hpp"
#include "platform/audio/tone_filter.hpp"

#include <benchmark/benchmark.h>

#if defined(PLECTARO_BENCH_WITH_STK)
#include <Plucked.h>
#include <Stk.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using plectaro::audio::AudioEngine;
using plectaro::services::Timbre;

// Prints a pitch error table to stderr, then runs the registered benchmarks. BareString plays one
// voice without the mixer, while the mix benchmark and the table go through a whole AudioEngine.
// The STK functions, compiled in by a macro, use the same rate, block size and pitches, so their
// counters can be set beside ours. main must set STK's sample rate before the table, which creates
// the first STK strings.
constexpr int kRate = 48000;
constexpr int kBlockFrames = 256;
constexpr int kMixVoices = 64;
// A plucked note is started afresh every two seconds of audio, as a player would.
constexpr int kBlocksPerNote = 2 * kRate / kBlockFrames;
constexpr double kBlockSeconds = static_cast<double>(kBlockFrames) / kRate;

// Equal temperament with 12 steps to the octave, anchored at pitch 46 = 440 Hz: pitch 34 gives 220
// Hz and pitch 58 gives 880 Hz.
double neckPitchHz(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 46) / 12.0);
}

// Spread over the part of the neck the app uses, both timbres.
plectaro::services::Tone mixTone(int index) {
    // Steps of 7 from pitch 8: indices 0 to 7 give 8, 15, 22 and so on up to 57, and index 8 is
    // back at 8.
    return {neckPitchHz(8 + (index * 7) % 56),
            index % 2 == 0 ? Timbre::Acoustic : Timbre::Electric};
}

// kIsRate divides the items by the elapsed time and kInvert turns that over, so the counter reads
// as time per item.
benchmark::Counter perItem(double items) {
    return benchmark::Counter(items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Wall time spent per buffer as a share of the buffer's own length (5.33 ms), in per cent.
class RealTimeShare {
public:
    void report(benchmark::State& state) const {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        const double audio = static_cast<double>(state.iterations()) * kBlockSeconds;
        state.counters["realtime_pct"] = 100.0 * spent.count() / audio;
    }

private:
    // The clock starts when the object is made, so it belongs right before the timed loop, after
    // the setup. For 1000 iterations, 5.33 s of audio, 0.0533 s spent reports 1 per cent.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// One string outside the mixer, as the mixer sets it up.
class BareString {
public:
    // The buffers hold 48000 / 20 + 2 = 2402 samples, enough for one period at 20 Hz. Members are
    // initialised in the order they are declared, so line_ has to stay first: the other sizes and
    // string_ are made from it. The tone filters depend on the timbre and rate alone and are
    // designed once here, not at every pluck.
    BareString(double hz, Timbre timbre)
        : line_(kRate / 20 + 2), burst_(line_.size()), scratch_(line_.size()), string_(line_),
          hz_(hz), voicing_(plectaro::audio::voicingFor(timbre)) {
        for (std::size_t i = 0; i < filters_.size(); ++i) {
            filters_[i] = plectaro::audio::designToneFilter(voicing_.toneFilters[i], kRate);
        }
    }

    void pluck() {
        const auto tuning =
            plectaro::audio::tuneLoop(hz_, kRate, plectaro::audio::voicingAt(voicing_, hz_));
        // The burst is cut to the length of the tuned loop, which must not exceed the buffer:
        // first() requires the count to lie within the span.
        const std::span burst =
            std::span(burst_).first(static_cast<std::size_t>(tuning.delayLength));
        plectaro::audio::writePluckBurst(burst, scratch_, voicing_, noise_);
        string_.pluck(tuning, filters_, burst);
    }

    void render(float* out, int frames) { string_.render(out, frames); }

private:
    std::vector<float> line_;
    std::vector<float> burst_;
    std::vector<float> scratch_;
    plectaro::audio::PluckedString string_;
    double hz_;
    const plectaro::audio::TimbreVoicing& voicing_;
    plectaro::audio::PluckedString::ToneFilters filters_{};
    plectaro::audio::NoiseSource noise_{1};
};

void OursOneVoice(benchmark::State& state) {
    // Lives for the whole loop: a decaying string sinks towards denormal numbers, which many
    // processors handle far more slowly and which would distort the timing.
    const plectaro::audio::ScopedFlushDenormals flush;
    BareString string(neckPitchHz(static_cast<int>(state.range(0))),
                      state.range(1) == 0 ? Timbre::Acoustic : Timbre::Electric);
    std::vector<float> out(kBlockFrames);
    int block = 0;
    for (auto _ : state) {
        // 375 blocks make one note. The test comes before the increment takes effect, so the very
        // first block is already plucked, and the cost of a pluck is part of the measured time.
        if (block++ % kBlocksPerNote == 0) {
            string.pluck();
        }
        string.render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["per_sample"] = perItem(static_cast<double>(state.iterations()) * kBlockFrames);
}
// Three pitches times two timbres register six runs.
BENCHMARK(OursOneVoice)->ArgNames({"pitch", "electric"})->ArgsProduct({{8, 30, 63}, {0, 1}});

void OursMix64(benchmark::State& state) {
    AudioEngine engine;
    std::vector<float> out(2 * kBlockFrames);
    int next = 0;
    const RealTimeShare share;
    for (auto _ : state) {
        // Keeps all 64 ringing: a voice that has died away is replaced by a fresh note.
        for (int missing = kMixVoices - engine.soundingVoices(); missing > 0; --missing) {
            engine.play(mixTone(next++));
        }
        // Writes interleaved stereo, hence the buffer of two floats per frame.
        engine.render(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double blocks = static_cast<double>(state.iterations());
    state.counters["voices"] = engine.soundingVoices();
    // Dividing by the full 64 voices holds because the loop above tops the mix up before each
    // block.
    state.counters["per_voice_sample"] = perItem(blocks * kBlockFrames * kMixVoices);
    share.report(state);
}
BENCHMARK(OursMix64);

#if defined(PLECTARO_BENCH_WITH_STK)

void StkOneVoice(benchmark::State& state) {
    const plectaro::audio::ScopedFlushDenormals flush;
    // The argument is the lowest frequency the string must reach and sets the size of its delay
    // line, 20 Hz as for BareString's buffers.
    stk::Plucked string(20.0);
    const double hz = neckPitchHz(static_cast<int>(state.range(0)));
    stk::StkFrames frames(kBlockFrames, 1);
    int block = 0;
    for (auto _ : state) {
        if (block++ % kBlocksPerNote == 0) {
            string.noteOn(hz, 0.5);
        }
        string.tick(frames);
        benchmark::DoNotOptimize(&frames[0]);
        benchmark::ClobberMemory();
    }
    state.counters["per_sample"] = perItem(static_cast<double>(state.iterations()) * kBlockFrames);
}
BENCHMARK(StkOneVoice)->ArgName("pitch")->Arg(8)->Arg(30)->Arg(63);

// The same work as our mix: 64 strings summed, spread to interleaved float stereo.
void StkMix64(benchmark::State& state) {
    const plectaro::audio::ScopedFlushDenormals flush;
    std::vector<std::unique_ptr<stk::Plucked>> strings;
    for (int i = 0; i < kMixVoices; ++i) {
        strings.push_back(std::make_unique<stk::Plucked>(20.0));
        strings.back()->noteOn(mixTone(i).frequencyHz, 0.5);
    }
    stk::StkFrames frames(kBlockFrames, 1);
    std::vector<double> bus(kBlockFrames);
    std::vector<float> out(2 * kBlockFrames);
    int block = 0;
    const RealTimeShare share;
    for (auto _ : state) {
        // One string re-plucked every few blocks keeps each ringing about as long as ours.
        if (++block % (kBlocksPerNote / kMixVoices + 1) == 0) {
            // 375 / 64 + 1 is 6, so every sixth block plucks the next string: string 1 at block 6,
            // string 2 at block 12. A string's turn comes back after 384 blocks, or 2.05 s.
            const int i = (block / (kBlocksPerNote / kMixVoices + 1)) % kMixVoices;
            strings[static_cast<std::size_t>(i)]->noteOn(mixTone(i).frequencyHz, 0.5);
        }
        // The strings add into the bus, so the last block's sum has to be cleared first.
        std::fill(bus.begin(), bus.end(), 0.0);
        for (auto& string : strings) {
            string->tick(frames);
            for (int n = 0; n < kBlockFrames; ++n) {
                bus[static_cast<std::size_t>(n)] += frames[static_cast<std::size_t>(n)];
            }
        }
        for (int n = 0; n < kBlockFrames; ++n) {
            const auto sample =
                static_cast<float>(std::clamp(bus[static_cast<std::size_t>(n)], -1.0, 1.0));
            out[2 * static_cast<std::size_t>(n)] = sample;
            out[2 * static_cast<std::size_t>(n) + 1] = sample;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double blocks = static_cast<double>(state.iterations());
    state.counters["per_voice_sample"] = perItem(blocks * kBlockFrames * kMixVoices);
    share.report(state);
}
BENCHMARK(StkMix64);

#endif

// The pitch tests' measurement: past the attack, at least 48 periods, within the decay.
int measurementFrames(double hz) {
    // At 100 Hz, 48 periods are 23040 frames and stay as they are; at 440 Hz they are 5236 and are
    // raised to 8192.
    return std::clamp(static_cast<int>(48.0 * kRate / hz), 8192, 32768);
}
// 9600 frames, a fifth of a second.
constexpr int kSkipFrames = kRate / 5;

// A fresh engine for each note keeps earlier notes out of the measurement. The skipped attack is
// rendered too, since the string has to pass through it. At 440 Hz that makes 9600 + 8192 = 17792
// frames, 69 full blocks and a last one of 128. The left channel alone is measured.
double oursErrorCents(double hz, Timbre timbre) {
    AudioEngine engine;
    engine.play({hz, timbre});
    const int frames = kSkipFrames + measurementFrames(hz);
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    for (int done = 0; done < frames; done += kBlockFrames) {
        engine.render(stereo.data() + 2 * done, std::min(kBlockFrames, frames - done));
    }
    std::vector<float> tail;
    for (int n = kSkipFrames; n < frames; ++n) {
        tail.push_back(stereo[2 * static_cast<std::size_t>(n)]);
    }
    using plectaro::audio::centsBetween;
    using plectaro::audio::measureFrequencyNear;
    return centsBetween(measureFrequencyNear(tail, kRate, hz), hz);
}

#if defined(PLECTARO_BENCH_WITH_STK)
double stkErrorCents(double hz) {
    stk::Plucked string(20.0);
    string.noteOn(hz, 0.5);
    for (int n = 0; n < kSkipFrames; ++n) {
        string.tick();
    }
    std::vector<float> tail(static_cast<std::size_t>(measurementFrames(hz)));
    for (float& sample : tail) {
        sample = static_cast<float>(string.tick());
    }
    using plectaro::audio::centsBetween;
    using plectaro::audio::measureFrequencyNear;
    return centsBetween(measureFrequencyNear(tail, kRate, hz), hz);
}
#endif

void printPitchTable() {
    std::fprintf(stderr, "pitch error in cents, measured (pitch, Hz, acoustic, electric, STK)\n");
    double worstAcoustic = 0.0;
    double worstElectric = 0.0;
    // Starting values beyond any real error, so the first result replaces both. Without STK they
    // stay crossed, low above high, and the summary below leaves STK out.
    double stkLow = 1e9;
    double stkHigh = -1e9;
    for (int pitch = 0; pitch < 68; ++pitch) {
        const double hz = neckPitchHz(pitch);
        const double acoustic = oursErrorCents(hz, Timbre::Acoustic);
        const double electric = oursErrorCents(hz, Timbre::Electric);
        // Our errors are kept as the largest size without sign, while STK's are kept as a signed
        // range.
        worstAcoustic = std::max(worstAcoustic, std::fabs(acoustic));
        worstElectric = std::max(worstElectric, std::fabs(electric));
        std::fprintf(stderr, "%3d %8.2f %+8.4f %+8.4f", pitch, hz, acoustic, electric);
#if defined(PLECTARO_BENCH_WITH_STK)
        const double stk = stkErrorCents(hz);
        stkLow = std::min(stkLow, stk);
        stkHigh = std::max(stkHigh, stk);
        std::fprintf(stderr, " %+8.2f", stk);
#endif
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "worst |error|: acoustic %.4f, electric %.4f cents", worstAcoustic,
                 worstElectric);
    if (stkLow <= stkHigh) {
        std::fprintf(stderr, "; STK from %+.2f to %+.2f cents", stkLow, stkHigh);
    }
    std::fprintf(stderr, "\n\n");
}

} // namespace

int main(int argc, char** argv) {
#if defined(PLECTARO_BENCH_WITH_STK)
    // Before any STK object exists: its delay lengths are worked out from this rate.
    stk::Stk::setSampleRate(kRate);
#endif
    // Takes the library's own flags out of argv, so whatever is left over is unknown and ends the
    // program before the table is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    printPitchTable();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
