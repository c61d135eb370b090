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
            if (auto t = weak.lock(); t && t->running() && t->dueAtMs() <= until &&
                                      t->dueAtMs() < due) {
                next = t;
                due = t->dueAtMs();
            }
        }
        if (!next) {
            return;
        }
        nowMs_ = std::max(nowMs_, due);
        next->fire();
        if (paused_) {
            return;
        }
    }
}

void Runtime::frame() {
    ++framesRun_;
    stage_.beginDispatch();
    sequence_.tick();
    stage_.endDispatch();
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
    for (auto& w : work) {
        w();
    }
}

void Runtime::advance(double ms) {
    deliverPosted();
    if (paused_) {
        return;
    }
    double end = nowMs_ + ms;
    while (!paused_) {
        double step = std::min(end, nextFrameMs_);
        fireDueTimers(step);
        if (paused_) {
            return;
        }
        nowMs_ = step;
        if (step < nextFrameMs_) {
            break;
        }
        nextFrameMs_ += FrameMs;
        frame();
    }
}

} // namespace plectaro::runtime
