#pragma once

#include "platform/services/sound.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plectaro::desktop {

// Monotonic nanoseconds, comparable across threads.
std::int64_t nowNs();
// When the process was exec'ed, on nowNs()'s clock, from the kernel's record of its start
// (/proc/self/stat counts in 10 ms ticks, so this may be up to 10 ms early); the moment the
// static objects were set up when the kernel's record cannot be read.
std::int64_t programStartNs();
// How long the process has existed, from the kernel's record (10 ms steps); -1 if unknown.
double processAgeMs();
// The start time field of a /proc/PID/stat line, in clock ticks since boot; nullopt if the
// line cannot be read.
std::optional<unsigned long long> statStartTicks(std::string_view statLine);

// The p-th percentile (0..100) by linear interpolation between ranks; 0 for no values.
double percentile(std::vector<double> values, double p);

// The sample standard deviation (n - 1); 0 for fewer than two values.
double standardDeviation(const std::vector<double>& values);

struct Summary {
    std::size_t count = 0;
    double median = 0;
    double p95 = 0;
    double p99 = 0;
    double sd = 0;
    double max = 0;
};
Summary summarise(const std::vector<double>& values);
std::string describe(const Summary& s, const char* unit);

// Measures from a touch to the first sound it makes. The runtime's thread brackets the
// handling of each pointer press; a tone started inside that bracket arms the probe once the
// engine has its command; the audio thread reads the probe before each buffer (so a buffer
// that saw it armed also applied the command) and after it looks for the first sample that
// is not silence. When earlier notes still ring, the buffer is never silent, but the engine
// starts new notes at a buffer's first frame, so that frame is the answer.
class LatencyProbe {
public:
    static constexpr int kSlots = 1024;
    static constexpr float kSilence = 1e-4f; // -80 dB

    // Runtime thread.
    void beginInput(std::int64_t eventNs) { inputNs_ = eventNs; }
    void endInput() { inputNs_ = 0; }
    void toneStarted();
    // Audio thread, around each buffer the engine renders: pass before()'s answer to after().
    std::int64_t before() const { return armedNs_.load(std::memory_order_acquire); }
    void after(std::int64_t armed, const float* interleavedStereo, int frames, int sampleRate);

    // Milliseconds from touch to the first audible sample rendered, one per measured touch.
    std::vector<double> latenciesMs() const;

private:
    std::int64_t inputNs_ = 0; // runtime thread only
    std::atomic<std::int64_t> armedNs_{0};
    std::array<std::atomic<double>, kSlots> latencies_{};
    std::atomic<int> count_{0};
    bool lastBufferSilent_ = true; // audio thread only
};

// The Sound the app sees when measuring: the engine, plus a word to the probe on each tone.
class MeasuredSound : public services::Sound {
public:
    MeasuredSound(services::Sound& inner, LatencyProbe& probe) : inner_(inner), probe_(probe) {}
    void play(const services::Tone& tone) override {
        inner_.play(tone);
        probe_.toneStarted();
    }
    void stopAll() override { inner_.stopAll(); }
    void setVolume(double volume, double pan) override { inner_.setVolume(volume, pan); }
    void setAmbient(bool ambient) override { inner_.setAmbient(ambient); }

private:
    services::Sound& inner_;
    LatencyProbe& probe_;
};

} // namespace plectaro::desktop
