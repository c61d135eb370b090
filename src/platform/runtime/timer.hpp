#pragma once

#include "platform/runtime/event_target.hpp"

namespace plectaro::runtime {

class Runtime;

// A one-shot (repeatCount 1) or repeating timer (repeatCount 0 = for ever). It sends
// TimerTick at each interval and TimerComplete after the last one. Timers only run while
// the runtime runs; made by Runtime::createTimer.
class Timer : public EventTarget {
public:
    Timer(Runtime& runtime, double delayMs, int repeatCount);

    double delayMs;
    int repeatCount;

    void start();
    void stop() { running_ = false; }
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double dueAtMs() const { return dueAt_; }

    // Called by the runtime when the clock has reached dueAtMs().
    void fire();

private:
    Runtime& runtime_;
    bool running_ = false;
    int currentCount_ = 0;
    double dueAt_ = 0;
};

} // namespace plectaro::runtime
