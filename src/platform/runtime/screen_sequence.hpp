#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plectaro::runtime {

class Node;

// The numbered, labelled positions 1..N that the app's screens live on. Going to a
// position that differs from the current one shows its layer and runs its entry routine
// to the end before the call returns; routines may themselves go elsewhere, and the
// caller then finds the sequence wherever the last of them left it. Going to the current
// position does nothing at all.
class ScreenSequence {
public:
    explicit ScreenSequence(int positions);

    int size() const { return static_cast<int>(positions_.size()) - 1; }
    int current() const { return current_; }
    const std::string& currentLabel() const { return positions_[current_].label; }
    bool playing() const { return playing_; }

    void setLabel(int position, std::string label);
    void setRoutine(int position, std::function<void()> routine);
    // The layers shown while the sequence stands on the position; layers may be shared
    // between positions. A screen may need more than one, to put parts of it above
    // persistent controls.
    void addLayer(int position, Node* layer);
    const std::vector<Node*>& layers(int position) const { return positions_[position].layers; }
    const std::string& label(int position) const { return positions_[position].label; }
    // The position of a label; an unknown label is a programming error.
    int positionOf(std::string_view label) const;
    bool hasLabel(std::string_view label) const;

    // Move and stay (the sequence stops there).
    void gotoAndStop(int position);
    void gotoAndStop(std::string_view label);
    // Move and play on from there, one position per tick.
    void gotoAndPlay(int position);
    void gotoAndPlay(std::string_view label);
    void nextFrame();
    void prevFrame();
    void play() { playing_ = true; }
    void stop() { playing_ = false; }

    // One runtime frame: a playing sequence moves one position on; at the last position
    // it stops.
    void tick();

private:
    struct Position {
        std::string label;
        std::function<void()> routine;
        std::vector<Node*> layers;
    };
    void enter(int position);

    std::vector<Position> positions_;
    int current_ = 0;
    bool playing_ = false;
};

} // namespace plectaro::runtime
