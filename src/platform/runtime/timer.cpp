/*
 * Keeps a timer's due time and tick count: start() sets the first due time, and fire() moves it on
 * or ends the run.
 */
#include "platform/runtime/timer.hpp"

#include "platform/runtime/runtime.hpp"

namespace plectaro::runtime {

Timer::Timer(Runtime& runtime, double delay, int repeats)
    : delayMs(delay), repeatCount(repeats), runtime_(runtime) {}

void Timer::start() {
    if (running_) {
        return;
    }
    running_ = true;
    dueAt_ = runtime_.nowMs() + delayMs;
}

void Timer::reset() {
    running_ = false;
    currentCount_ = 0;
}

void Timer::fire() {
    ++currentCount_;
    bool last = repeatCount > 0 && currentCount_ >= repeatCount;
    if (last) {
        running_ = false;
    } else {
        // Counts from the last due time, not from now, so lateness does not build up; a delay of 0
        // moves on by 1 ms.
        dueAt_ += delayMs > 0 ? delayMs : 1.0;
    }
    Event tick;
    tick.type = EventType::TimerTick;
    tick.timer = this;
    notify(tick);
    if (last) {
        Event complete;
        complete.type = EventType::TimerComplete;
        complete.timer = this;
        notify(complete);
    }
}

} // namespace plectaro::runtime
