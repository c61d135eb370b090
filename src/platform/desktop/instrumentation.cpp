#include "platform/desktop/instrumentation.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace plectaro::desktop {

namespace {

const std::int64_t kStaticSetUp = nowNs();

std::string readStat() {
    std::ifstream stat("/proc/self/stat");
    return std::string((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
}

double bootSeconds() {
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) != 0) {
        return -1;
    }
    return static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
}

// Milliseconds from exec to now by the kernel's record; -1 if unknown.
double ageFromStat() {
    const std::optional<unsigned long long> ticks = statStartTicks(readStat());
    const double boot = bootSeconds();
    if (!ticks || boot < 0) {
        return -1;
    }
    const double perSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (boot - static_cast<double>(*ticks) / perSecond) * 1000.0;
}

// Read once, early: the kernel's record does not change, and later reads cost a file open.
const std::int64_t kExec = [] {
    // The age is as of its boot-clock reading, taken after the file read; "now" must be read
    // right after it, or a slow read (a busy machine) would put exec that much too early.
    const double age = ageFromStat();
    const std::int64_t now = nowNs();
    return age < 0 ? kStaticSetUp : now - static_cast<std::int64_t>(age * 1e6);
}();

} // namespace

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t programStartNs() {
    return kExec;
}

std::optional<unsigned long long> statStartTicks(std::string_view text) {
    // The command name may hold spaces and parentheses; the fields after its last closing
    // parenthesis do not.
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos || close + 2 > text.size()) {
        return std::nullopt;
    }
    std::istringstream fields{std::string(text.substr(close + 2))};
    std::string field;
    // starttime is field 22 of the line; the state (field 3) is the first after the name.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) {
        return std::nullopt;
    }
    return startTicks;
}

double processAgeMs() {
    return ageFromStat();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    const double t = rank - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * t;
}

double standardDeviation(const std::vector<double>& values) {
    if (values.size() < 2) {
        return 0;
    }
    double mean = 0;
    for (double v : values) {
        mean += v;
    }
    mean /= static_cast<double>(values.size());
    double squares = 0;
    for (double v : values) {
        squares += (v - mean) * (v - mean);
    }
    return std::sqrt(squares / static_cast<double>(values.size() - 1));
}

Summary summarise(const std::vector<double>& values) {
    Summary s;
    s.count = values.size();
    if (values.empty()) {
        return s;
    }
    s.median = percentile(values, 50);
    s.p95 = percentile(values, 95);
    s.p99 = percentile(values, 99);
    s.sd = standardDeviation(values);
    s.max = *std::max_element(values.begin(), values.end());
    return s;
}

std::string describe(const Summary& s, const char* unit) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "median %.2f %s, p95 %.2f %s, p99 %.2f %s, sd %.2f %s, max %.2f %s over %zu",
                  s.median, unit, s.p95, unit, s.p99, unit, s.sd, unit, s.max, unit, s.count);
    return line;
}

void LatencyProbe::toneStarted() {
    // Only a tone that a touch started counts; timers and frame actions start tones too.
    if (inputNs_ != 0) {
        armedNs_.store(inputNs_, std::memory_order_release);
        inputNs_ = 0;
    }
}

void LatencyProbe::after(std::int64_t armed, const float* samples, int frames, int sampleRate) {
    const std::int64_t renderedAt = nowNs();
    int firstSound = -1;
    for (int i = 0; i < frames && firstSound < 0; ++i) {
        if (std::fabs(samples[2 * i]) > kSilence || std::fabs(samples[2 * i + 1]) > kSilence) {
            firstSound = i;
        }
    }
    const bool wasSilent = lastBufferSilent_;
    lastBufferSilent_ = firstSound < 0;
    if (armed == 0 || firstSound < 0) {
        return;
    }
    const int onset = wasSilent ? firstSound : 0;
    std::int64_t expected = armed;
    // A newer touch that armed meanwhile is measured from the next buffer.
    if (!armedNs_.compare_exchange_strong(expected, 0, std::memory_order_acq_rel)) {
        return;
    }
    const int slot = count_.fetch_add(1, std::memory_order_relaxed);
    if (slot < kSlots) {
        const double at = static_cast<double>(renderedAt) + 1e9 * onset / sampleRate;
        latencies_[slot].store((at - static_cast<double>(armed)) / 1e6, std::memory_order_relaxed);
    }
}

std::vector<double> LatencyProbe::latenciesMs() const {
    const int n = std::min(count_.load(std::memory_order_acquire), kSlots);
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(latencies_[i].load(std::memory_order_relaxed));
    }
    return out;
}

} // namespace plectaro::desktop
