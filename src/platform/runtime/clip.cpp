#include "platform/runtime/clip.hpp"

#include "platform/runtime/stage.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro::runtime {

Clip::Clip(std::string clipName, int frames) : Node(std::move(clipName)), totalFrames_(frames) {
    assert(frames >= 1);
}

void Clip::setTotalFrames(int frames) {
    assert(frames >= 1);
    totalFrames_ = frames;
    currentFrame_ = std::min(currentFrame_, totalFrames_);
}

std::string Clip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [label, frame] : labels_) {
        if (frame <= currentFrame_ && frame > bestFrame) {
            best = label;
            bestFrame = frame;
        }
    }
    return best;
}

void Clip::addLabel(std::string label, int frame) {
    assert(frame >= 1 && frame <= totalFrames_);
    labels_[std::move(label)] = frame;
}

int Clip::frameOf(std::string_view label) const {
    auto it = labels_.find(label);
    assert(it != labels_.end() && "unknown frame label");
    return it == labels_.end() ? currentFrame_ : it->second;
}

bool Clip::hasLabel(std::string_view label) const {
    return labels_.find(label) != labels_.end();
}

void Clip::addFrameAction(int frame, FrameAction action) {
    assert(frame >= 1 && frame <= totalFrames_);
    actions_.emplace(frame, std::move(action));
}

void Clip::stopAt(int frame) {
    addFrameAction(frame, [](Clip& c) { c.stop(); });
}

void Clip::setFrameTone(int frame, services::Tone tone) {
    tones_[frame] = tone;
}

std::optional<services::Tone> Clip::frameTone(int frame) const {
    auto it = tones_.find(frame);
    if (it == tones_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void Clip::setFrameLook(int from, int to, std::shared_ptr<const Look> frameLook) {
    frameLooks_.push_back({from, to, std::move(frameLook)});
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(frame);
}

void Clip::gotoAndStop(std::string_view label) {
    gotoAndStop(frameOf(label));
}

void Clip::showFrameOnly(int frame) {
    assert(frame >= 1 && frame <= totalFrames_);
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
}

void Clip::gotoAndPlay(int frame) {
    playing_ = true;
    enterFrame(frame);
}

void Clip::gotoAndPlay(std::string_view label) {
    gotoAndPlay(frameOf(label));
}

const Look* Clip::currentLook() const {
    for (const FrameLook& fl : frameLooks_) {
        if (currentFrame_ >= fl.from && currentFrame_ <= fl.to) {
            return fl.look.get();
        }
    }
    return look.get();
}

void Clip::frameTick() {
    if (!playing_ || totalFrames_ == 1) {
        return;
    }
    enterFrame(currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1);
}

void Clip::enterFrame(int frame) {
    assert(frame >= 1 && frame <= totalFrames_);
    currentFrame_ = std::clamp(frame, 1, totalFrames_);
    Stage* s = stage();
    // A frame action may take its own clip off the stage, even when plain code moved the
    // play head; the clip must outlive the rest of its actions.
    Stage::DispatchScope hold(s);
    if (auto tone = tones_.find(currentFrame_); tone != tones_.end()) {
        if (s != nullptr && s->sound() != nullptr) {
            s->sound()->play(tone->second);
        }
    }
    // An action may move the play head elsewhere; the actions of the frame that was
    // entered still all run, like a timeline script runs to its end.
    auto [first, last] = actions_.equal_range(currentFrame_);
    std::vector<FrameAction*> run;
    for (auto it = first; it != last; ++it) {
        run.push_back(&it->second);
    }
    for (FrameAction* action : run) {
        (*action)(*this);
    }
}

} // namespace plectaro::runtime
