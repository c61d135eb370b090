#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <limits>

namespace plectaro::runtime {

Runtime::Runtime(int positions, std::uint64_t seed) : sequence_(positions), random_(seed) {
    stage_.setClock(&nowMs_);
}

std::shared_ptr<Timer> Runtime::createTimer(double delayMs, int repeatCount) {
    auto timer = std::make_shared<Timer>(*this, delayMs, repeatCount);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::weak_ptr<Timer>& t) { return t.expired(); }),
                  timers_.end());
    timers_.push_back(timer);
    return timer;
}

void Runtime::fireDueTimers(double until) {
    // Fire in due order; a timer's listener may start or create other timers.
    for (;;) {
        std::shared_ptr<Timer> next;
        double due = std::numeric_limits<double>::infinity();
        for (const auto& weak : timers_) {
            if (auto t = weak.lock();
                t && t->running() && t->dueAtMs() <= until && t->dueAtMs() < due) {
                next = t;
                due = t->dueAtMs();
            }
        }
        if (!next) {
            return;
        }
        nowMs_ = std::max(nowMs_, due);
        // A listener may retire nodes that it, or code it calls, still touches.
        Stage::DispatchScope scope(&stage_);
        next->fire();
        if (paused_) {
            return;
        }
    }
}

void Runtime::frame() {
    ++framesRun_;
    {
        Stage::DispatchScope scope(&stage_);
        sequence_.tick();
    }
    stage_.advanceClips();
}

void Runtime::post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Runtime::deliverPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        work.swap(posted_);
    }
    Stage::DispatchScope scope(&stage_);
    for (auto& w : work) {
        w();
    }
}

void Runtime::advance(double ms) {
    deliverPosted();
    if (paused_) {
        return;
    }
    const double end = nowMs_ + ms;
    // Callers step by FrameMs, whose sums land a hair either side of the exact frame
    // times; a frame that close to the end of the step belongs to this step.
    constexpr double frameTolerance = 1e-6;
    while (!paused_) {
        const double frameAt = frameDueMs(framesScheduled_ + 1);
        const double step = std::min(end, frameAt);
        fireDueTimers(step);
        if (paused_) {
            return;
        }
        nowMs_ = step;
        if (frameAt > end + frameTolerance) {
            break;
        }
        ++framesScheduled_;
        frame();
    }
}

} // namespace plectaro::runtime
