#pragma once

#include "platform/runtime/random.hpp"
#include "platform/runtime/screen_sequence.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/runtime/timer.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plectaro::runtime {

// The single-threaded display runtime: stage, screen sequence, timers, clock and random
// source, all driven by advance(). While paused, no frame advances, no timer fires and
// the clock stands still; resume carries on where it stopped.
class Runtime {
public:
    static constexpr double FramesPerSecond = 30;
    static constexpr double FrameMs = 1000.0 / FramesPerSecond;

    // `positions` is the length of the app's screen sequence; the runtime knows no screen.
    explicit Runtime(int positions, std::uint64_t seed = 1);

    Stage& stage() { return stage_; }
    ScreenSequence& sequence() { return sequence_; }
    double nowMs() const { return nowMs_; }
    double random() { return random_.next(); }
    void seedRandom(std::uint64_t seed) { random_.seed(seed); }

    std::shared_ptr<Timer> createTimer(double delayMs, int repeatCount);

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }

    // Moves time on by ms: timers fire when they fall due and frames tick at the frame
    // rate, in time order.
    void advance(double ms);
    // Runs exactly one frame now (sequence step, then clip frames).
    void frame();
    long framesRun() const { return framesRun_; }

    // Thread-safe: queues work from a worker thread (an HTTP probe's answer, say) to run on
    // the runtime's thread at the start of the next advance(), between other events.
    void post(std::function<void()> work);
    // Runs what has been posted; advance() calls it. Works even while paused, since
    // platform answers must not be lost while the app is in the background.
    void deliverPosted();

private:
    void fireDueTimers(double until);
    // When frame n of the schedule falls due; worked out from n each time, since adding
    // up FrameMs drifts and a second would then hold only 29 frames.
    static double frameDueMs(long n) { return static_cast<double>(n) * 1000.0 / FramesPerSecond; }

    Stage stage_;
    ScreenSequence sequence_;
    Random random_;
    double nowMs_ = 0;
    long framesScheduled_ = 0;
    bool paused_ = false;
    long framesRun_ = 0;
    std::vector<std::weak_ptr<Timer>> timers_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace plectaro::runtime
