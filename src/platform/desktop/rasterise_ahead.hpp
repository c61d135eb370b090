#pragma once

#include "platform/desktop/renderer.hpp"
#include "platform/services/display.hpp"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace plectaro::runtime {
class Clip;
class Runtime;
} // namespace plectaro::runtime

namespace plectaro::desktop {

// The first frame of a screen never seen before would rasterise every look and text on it,
// tens of milliseconds on a big window. While the app idles, this gets the images of the
// screens one tap away ready (looks on a worker, texts a few at a time between frames), so
// that their first frame finds them in the cache and only composes. It stays within the room the
// cache has left beside what the screen on show uses, so getting ahead never pushes out the
// pictures of the screen the user sees.
class RasteriseAhead {
public:
    RasteriseAhead(runtime::Runtime& runtime, Renderer& renderer);
    ~RasteriseAhead();
    RasteriseAhead(const RasteriseAhead&) = delete;
    RasteriseAhead& operator=(const RasteriseAhead&) = delete;

    // The screens one tap away from the one the app has just entered, likeliest first; this
    // replaces what was asked before. Drawing thread.
    void want(std::vector<services::ScreenAhead> screens);

    // After each frame, on the drawing thread: takes in what the worker has finished, and
    // once the screen has settled hands it the missing images of the next screen wanted.
    void afterFrame();

    // Blocks until the worker has nothing left to do (tests).
    void finish();
    // Nothing is left to get ready, on the worker or waiting for it.
    bool settled();

    // Screens whose images went to the worker, in order (for tests).
    const std::vector<int>& prepared() const { return prepared_; }

private:
    void work();
    // Shapes and rasterises waiting texts on this thread for a few milliseconds.
    void textSlice();
    // The images the stage would lack with the screen's layers and controls shown instead of
    // the current screen's layers; the stage is left as it was.
    std::vector<RasterTask> missingFor(const services::ScreenAhead& screen);
    // Adds to `tasks` what the clips' pictures other than the one they show would lack.
    void addOtherPictures(const std::vector<runtime::Clip*>& clips, std::vector<RasterTask>& tasks,
                          std::size_t room);

    runtime::Runtime& runtime_;
    Renderer& renderer_;
    std::vector<services::ScreenAhead> wanted_;
    std::vector<int> prepared_;
    int framesSinceWant_ = 0;
    std::size_t bytesAhead_ = 0;
    bool busy_ = false;
    std::deque<RasterTask> texts_; // drawing thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::vector<RasterTask>> queue_; // guarded by mutex_
    std::vector<RasterTask> finished_;          // guarded by mutex_
    bool working_ = false;                      // guarded by mutex_
    bool stopping_ = false;                     // guarded by mutex_
    std::atomic<bool> abandon_{false};          // the worker drops the batch it is on
    std::thread worker_;
};

} // namespace plectaro::desktop
