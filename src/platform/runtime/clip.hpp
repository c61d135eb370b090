#pragma once

#include "platform/runtime/node.hpp"
#include "platform/services/tone.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plectaro::runtime {

// A node with a timeline: numbered frames from 1, labels naming frames, and actions that
// run each time the play head enters their frame. A playing clip moves one frame per
// runtime frame and wraps from the last frame to the first.
class Clip : public Node {
public:
    using FrameAction = std::function<void(Clip&)>;

    explicit Clip(std::string name = {}, int totalFrames = 1);

    int totalFrames() const { return totalFrames_; }
    void setTotalFrames(int frames);
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return playing_; }
    // The label of the current frame or the nearest labelled frame before it.
    std::string currentLabel() const;

    void addLabel(std::string label, int frame);
    // Frame of a label; asserts on an unknown label, which is an artwork fault.
    int frameOf(std::string_view label) const;
    bool hasLabel(std::string_view label) const;

    void addFrameAction(int frame, FrameAction action);
    void stopAt(int frame);
    // Entering this frame starts the tone through the stage's sound interface.
    void setFrameTone(int frame, services::Tone tone);
    std::optional<services::Tone> frameTone(int frame) const;
    // The look shown while the play head is between from and to (inclusive).
    void setFrameLook(int from, int to, std::shared_ptr<const Look> frameLook);

    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    // Puts the play head on a frame without running its actions or tones: for looking at
    // what a frame shows (getting its picture ready ahead), not for playing it.
    void showFrameOnly(int frame);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

    const Look* currentLook() const override;
    void frameTick() override;

private:
    void enterFrame(int frame);

    int totalFrames_;
    int currentFrame_ = 1;
    bool playing_ = false;
    std::map<std::string, int, std::less<>> labels_;
    std::multimap<int, FrameAction> actions_;
    std::map<int, services::Tone> tones_;
    struct FrameLook {
        int from;
        int to;
        std::shared_ptr<const Look> look;
    };
    std::vector<FrameLook> frameLooks_;
};

} // namespace plectaro::runtime
