/*
 * Checks the desktop timing helpers: the statistics over frame times, the reading of a process's
 * start ticks from its stat line, the program's age, and the latency from a touch to the first
 * audible sample. The first two run as parameter tables over plain values. The age tests compare
 * two clocks of the running process and so need tolerances. The latency tests play both the input
 * side (beginInput, toneStarted, endInput) and the audio side, where the value from before() is
 * handed to after() together with the filled buffer.
 */
#include "platform/desktop/instrumentation.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <vector>

namespace plectaro::desktop {
namespace {

struct PercentileCase {
    std::vector<double> values;
    double p;
    double expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const PercentileCase& c, std::ostream* os) {
    *os << "p" << c.p << " of " << c.values.size() << " values";
}

class Percentile : public ::testing::TestWithParam<PercentileCase> {};

TEST_P(Percentile, InterpolatesBetweenRanks) {
    EXPECT_DOUBLE_EQ(percentile(GetParam().values, GetParam().p), GetParam().expected);
}

// The rank is p/100 * (n - 1) in the sorted values, with linear interpolation between neighbours.
// For p = 95 of five values it is 3.8, which gives 4 + 0.8 * (5 - 4) = 4.8. The unsorted rows show
// that the caller need not sort, an empty list gives 0, and a p outside 0 to 100 is clamped to the
// nearest end.
INSTANTIATE_TEST_SUITE_P(Table, Percentile,
                         ::testing::Values(PercentileCase{{}, 50, 0}, PercentileCase{{7}, 95, 7},
                                           PercentileCase{{3, 1, 2}, 50, 2},
                                           PercentileCase{{4, 1, 3, 2}, 50, 2.5},
                                           PercentileCase{{1, 2, 3, 4, 5}, 0, 1},
                                           PercentileCase{{1, 2, 3, 4, 5}, 100, 5},
                                           PercentileCase{{1, 2, 3, 4, 5}, 95, 4.8},
                                           PercentileCase{{10, 20}, 150, 20},
                                           PercentileCase{{10, 20}, -5, 10}));

TEST(Summary, GivesMedianP95AndMax) {
    std::vector<double> frames;
    for (int i = 1; i <= 100; ++i) {
        frames.push_back(i);
    }
    const Summary s = summarise(frames);
    EXPECT_EQ(s.count, 100u);
    // With the values 1 to 100 the value at rank r is r + 1. The median has rank 0.5 * 99 = 49.5
    // and so is 50.5, p95 has rank 94.05 and p99 has rank 98.01.
    EXPECT_DOUBLE_EQ(s.median, 50.5);
    EXPECT_DOUBLE_EQ(s.p95, 95.05);
    EXPECT_DOUBLE_EQ(s.max, 100);
    EXPECT_DOUBLE_EQ(s.p99, 99.01);
    // Sample deviation of 1..100: sqrt(100 * 101 / 12).
    EXPECT_NEAR(s.sd, 29.011491975882016, 1e-9);
    EXPECT_EQ(summarise({}).count, 0u);
    // One value has no spread, and dividing by n - 1 would divide by zero, so the answer has to be
    // exactly 0.
    EXPECT_EQ(standardDeviation({4.0}), 0.0);
    // The mean is 2 and the squared distances add up to 2. Divided by n - 1 = 1 that leaves
    // sqrt(2), whereas dividing by n would give 1.
    EXPECT_DOUBLE_EQ(standardDeviation({1.0, 3.0}), std::sqrt(2.0));
}

struct StatCase {
    const char* name;
    const char* line;
    // Empty when the line holds no readable start time.
    std::optional<unsigned long long> ticks;
};

void PrintTo(const StatCase& c, std::ostream* os) {
    *os << c.name;
}

class StatStart : public ::testing::TestWithParam<StatCase> {};

TEST_P(StatStart, ReadsTheTwentySecondField) {
    EXPECT_EQ(statStartTicks(GetParam().line), GetParam().ticks);
}

// After the name come the state (field 3) and the numbers 1 to 18 (fields 4 to 21), so the next
// number is field 22. The name may itself hold spaces and parentheses, so fields can be counted
// only from the last closing parenthesis.
INSTANTIATE_TEST_SUITE_P(
    Table, StatStart,
    ::testing::Values(
        StatCase{"plain", "4242 (plectaro) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 12345 99",
                 12345},
        StatCase{"name with spaces and parentheses",
                 "7 (a (b) c) R 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 777 1", 777},
        StatCase{"cut short", "7 (x) R 1 2 3", std::nullopt},
        StatCase{"no name", "garbage", std::nullopt}),
    [](const ::testing::TestParamInfo<StatCase>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in the name of a parameterised
        // case.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(ProgramStart, IsTheExecTimeNotTheStaticSetUp) {
    const double sinceStart = (nowNs() - programStartNs()) / 1e6;
    const double age = processAgeMs();
    ASSERT_GE(age, 0);
    // Both read the kernel's record, which counts in 10 ms ticks.
    EXPECT_NEAR(sinceStart, age, 20.0);
}

// Builds interleaved stereo: frame i lies at 2 * i and 2 * i + 1. A negative firstSound stops the
// loop at once and leaves the buffer silent. The two channels have opposite signs, so a detector
// that added them up would hear nothing.
std::vector<float> buffer(int frames, int firstSound, float level = 0.5f) {
    std::vector<float> samples(2 * static_cast<std::size_t>(frames), 0.0f);
    for (int i = firstSound; i >= 0 && i < frames; ++i) {
        samples[2 * i] = level;
        samples[2 * i + 1] = -level;
    }
    return samples;
}

TEST(LatencyProbe, MeasuresFromTheTouchToTheFirstAudibleSample) {
    LatencyProbe probe;
    const std::int64_t touched = nowNs();
    probe.beginInput(touched);
    probe.toneStarted();
    probe.endInput();
    // The value is still the touch's time after endInput(), because the tone started while the
    // input was being handled.
    const std::int64_t armed = probe.before();
    ASSERT_EQ(armed, touched);
    // A buffer still silent (the tone was queued too late for it) measures nothing yet.
    auto silent = buffer(256, -1);
    probe.after(armed, silent.data(), 256, 48000);
    EXPECT_TRUE(probe.latenciesMs().empty());
    // The next one sounds from frame 96: 2 ms into the buffer.
    auto sounding = buffer(256, 96);
    probe.after(probe.before(), sounding.data(), 256, 48000);
    const auto latencies = probe.latenciesMs();
    ASSERT_EQ(latencies.size(), 1u);
    // Frame 96 at 48000 frames a second is 2 ms into the buffer. The time passed since the touch
    // can only add to that, so 2.0 is a lower bound and no exact value can be expected.
    EXPECT_GE(latencies[0], 2.0);
    // Measured once: later buffers of the same note add nothing.
    probe.after(probe.before(), sounding.data(), 256, 48000);
    EXPECT_EQ(probe.latenciesMs().size(), 1u);
}

TEST(LatencyProbe, CountsANoteOverRingingOnesFromItsBuffersStart) {
    LatencyProbe probe;
    auto ringing = buffer(256, 0, 0.2f);
    probe.after(probe.before(), ringing.data(), 256, 48000); // an earlier note rings
    const std::int64_t touched = nowNs();
    probe.beginInput(touched);
    probe.toneStarted();
    // Just under its 1 ms of quiet lead, the new note would look late; it starts at frame 0.
    probe.after(probe.before(), ringing.data(), 256, 48000);
    const auto latencies = probe.latenciesMs();
    ASSERT_EQ(latencies.size(), 1u);
    // The upper bound is loose on purpose, since real time passes between the touch and the call.
    // It only rules out a result of the wrong scale.
    EXPECT_LT(latencies[0], 1000.0);
    EXPECT_GE(latencies[0], 0.0);
}

TEST(LatencyProbe, TonesNoTouchStartedAreNotMeasured) {
    LatencyProbe probe;
    probe.toneStarted(); // a frame action or a timer
    EXPECT_EQ(probe.before(), 0);
    // An input that ends without a tone must not stay pending, or the next unrelated tone would be
    // measured from this old touch.
    probe.beginInput(nowNs());
    probe.endInput(); // the touch started no tone
    probe.toneStarted();
    EXPECT_EQ(probe.before(), 0);
}

TEST(ProcessAge, IsKnownAndAtLeastTheTimeSinceStaticSetUp) {
    const double age = processAgeMs();
    ASSERT_GE(age, 0);
    // The kernel counts in 10 ms ticks.
    EXPECT_GE(age + 10, (nowNs() - programStartNs()) / 1e6);
}

} // namespace
} // namespace plectaro::desktop
