#include "platform/desktop/rasterise_ahead.hpp"

#include "platform/desktop/instrumentation.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <unordered_set>
#include <utility>

namespace plectaro::desktop {

namespace {

// The frame that shows a screen first, and the one after it, come before any getting ahead:
// they are what the user waits for.
constexpr int kSettleFrames = 2;
// Texts are shaped on the drawing thread, with the fonts it has loaded already: a font map
// of the worker's own would map every font file a second time. Between frames there is time
// for a few; a touch waits at most this long for them.
constexpr std::int64_t kTextSliceNs = 3'000'000;

} // namespace

RasteriseAhead::RasteriseAhead(runtime::Runtime& runtime, Renderer& renderer)
    : runtime_(runtime), renderer_(renderer), worker_([this] { work(); }) {}

RasteriseAhead::~RasteriseAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    abandon_.store(true, std::memory_order_relaxed);
    wake_.notify_all();
    worker_.join();
}

void RasteriseAhead::want(std::vector<services::ScreenAhead> screens) {
    wanted_ = std::move(screens);
    // A screen was entered: what was got ready for the others goes with its first frame.
    renderer_.dropUnshown();
    framesSinceWant_ = 0;
    bytesAhead_ = 0;
    texts_.clear();
    std::lock_guard lock(mutex_);
    // Screens one tap from where the app was are no longer one tap away.
    queue_.clear();
}

void RasteriseAhead::textSlice() {
    if (texts_.empty()) {
        return;
    }
    const std::int64_t until = nowNs() + kTextSliceNs;
    std::vector<RasterTask> done;
    do {
        texts_.front().run();
        done.push_back(std::move(texts_.front()));
        texts_.pop_front();
    } while (!texts_.empty() && nowNs() < until);
    renderer_.adoptImages(done);
}

void RasteriseAhead::afterFrame() {
    std::vector<RasterTask> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
        busy_ = working_ || !queue_.empty();
    }
    if (!done.empty()) {
        renderer_.adoptImages(done);
    }
    textSlice();
    ++framesSinceWant_;
    // A playing sequence (the intro) is as good a time as any: it only shows what it has.
    if (wanted_.empty() || busy_ || !texts_.empty() || framesSinceWant_ < kSettleFrames) {
        return;
    }
    const services::ScreenAhead screen = std::move(wanted_.front());
    wanted_.erase(wanted_.begin());
    std::vector<RasterTask> tasks = missingFor(screen);
    prepared_.push_back(screen.position);
    if (tasks.empty()) {
        return;
    }
    std::vector<RasterTask> looks;
    for (RasterTask& task : tasks) {
        bytesAhead_ += task.bytes();
        if (std::holds_alternative<TextKey>(task.key)) {
            texts_.push_back(std::move(task));
        } else {
            looks.push_back(std::move(task));
        }
    }
    if (looks.empty()) {
        return;
    }
    tasks = std::move(looks);
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(tasks));
        busy_ = true;
    }
    wake_.notify_one();
}

std::vector<RasterTask> RasteriseAhead::missingFor(const services::ScreenAhead& screen) {
    runtime::ScreenSequence& sequence = runtime_.sequence();
    const int position = screen.position;
    if (position < 1 || position > sequence.size() || position == sequence.current()) {
        return {};
    }
    const std::size_t budget = renderer_.cacheBudget();
    const std::size_t used = renderer_.stats().frameBytes + bytesAhead_;
    if (used >= budget) {
        return {};
    }
    // Show the other screen's layers in place of this one's, as going there would, note
    // what drawing that needs, and put every layer back as it was.
    std::vector<std::pair<runtime::Node*, bool>> saved;
    // Put back last to first, so a node changed twice ends as it began.
    auto remember = [&saved](runtime::Node* node) { saved.emplace_back(node, node->visible); };
    const std::vector<runtime::Node*>& here = sequence.current() >= 1
                                                  ? sequence.layers(sequence.current())
                                                  : std::vector<runtime::Node*>{};
    const std::vector<runtime::Node*>& there = sequence.layers(position);
    for (runtime::Node* layer : here) {
        remember(layer);
        layer->visible = false;
    }
    for (runtime::Node* layer : there) {
        remember(layer);
        layer->visible = true;
    }
    for (const std::string& name : screen.shows) {
        if (runtime::Node* control = runtime_.stage().overlay().find(name)) {
            remember(control);
            control->visible = true;
        }
    }
    const std::size_t savedBeforeClips = saved.size();
    std::vector<runtime::Clip*> drawnAtRandom;
    for (const std::string& name : screen.showsAnyPictureOf) {
        if (auto* clip = dynamic_cast<runtime::Clip*>(runtime_.stage().overlay().find(name))) {
            remember(clip);
            clip->visible = true;
            drawnAtRandom.push_back(clip);
        }
    }
    std::vector<RasterTask> tasks = renderer_.missingImages(runtime_.stage(), budget - used);
    if (!drawnAtRandom.empty()) {
        // The screen's own images are listed: with its layers and controls hidden again, what
        // else is missing is the clips' other pictures.
        for (std::size_t i = 0; i < savedBeforeClips; ++i) {
            saved[i].first->visible = false;
        }
        addOtherPictures(drawnAtRandom, tasks, budget - used);
    }
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        it->first->visible = it->second;
    }
    return tasks;
}

void RasteriseAhead::addOtherPictures(const std::vector<runtime::Clip*>& clips,
                                      std::vector<RasterTask>& tasks, std::size_t room) {
    std::size_t bytes = 0;
    std::unordered_set<std::uint64_t> listed;
    for (const RasterTask& task : tasks) {
        bytes += task.bytes();
        listed.insert(task.hash);
    }
    // Pictures often share their letters ("Get it"): each image is listed once.
    for (runtime::Clip* clip : clips) {
        const int shown = clip->currentFrame();
        for (int frame = 1; frame <= clip->totalFrames() && bytes < room; ++frame) {
            if (frame == shown) {
                continue;
            }
            clip->showFrameOnly(frame);
            for (RasterTask& task : renderer_.missingImages(runtime_.stage(), room - bytes)) {
                if (listed.insert(task.hash).second) {
                    bytes += task.bytes();
                    tasks.push_back(std::move(task));
                }
            }
        }
        clip->showFrameOnly(shown);
    }
}

bool RasteriseAhead::settled() {
    std::lock_guard lock(mutex_);
    return wanted_.empty() && texts_.empty() && queue_.empty() && !working_ && finished_.empty();
}

void RasteriseAhead::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !working_; });
}

void RasteriseAhead::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            break;
        }
        std::vector<RasterTask> tasks = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        lock.unlock();
        for (RasterTask& task : tasks) {
            // A closing window must not wait for a screen nobody will see.
            if (abandon_.load(std::memory_order_relaxed)) {
                break;
            }
            task.run();
        }
        // What Cairo kept aside while drawing sits in this thread's own arena, which
        // nothing else would give back.
        malloc_trim(0);
        lock.lock();
        for (RasterTask& task : tasks) {
            finished_.push_back(std::move(task));
        }
        working_ = false;
        idle_.notify_all();
    }
}

} // namespace plectaro::desktop
