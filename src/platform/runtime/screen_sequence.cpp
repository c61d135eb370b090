/*
 * Moves between numbered positions by swapping layer visibility and then running the entry routine
 * of the position reached. The goto calls and tick() all end in enter(), which changes current_
 * but leaves playing_ alone. The goto calls set that flag before entering, so a play() or stop()
 * inside the routine has the last word. Layers are held as plain pointers, so a node must outlive
 * its use here.
 */
#include "platform/runtime/screen_sequence.hpp"

#include "platform/runtime/node.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro::runtime {

// Slot 0 belongs to no screen, so positions index the vector directly: 5 positions make 6 slots,
// and current_ stays 0 until the first move.
ScreenSequence::ScreenSequence(int positions)
    : positions_(static_cast<std::size_t>(positions) + 1) {
    assert(positions >= 1);
}

void ScreenSequence::setLabel(int position, std::string label) {
    assert(position >= 1 && position <= size());
    positions_[position].label = std::move(label);
}

void ScreenSequence::setRoutine(int position, std::function<void()> routine) {
    assert(position >= 1 && position <= size());
    positions_[position].routine = std::move(routine);
}

void ScreenSequence::addLayer(int position, Node* layerNode) {
    assert(position >= 1 && position <= size());
    positions_[position].layers.push_back(layerNode);
}

// When two positions share a label, the lower one wins.
int ScreenSequence::positionOf(std::string_view label) const {
    for (int p = 1; p <= size(); ++p) {
        if (positions_[p].label == label) {
            return p;
        }
    }
    assert(false && "unknown screen label");
    return 0;
}

bool ScreenSequence::hasLabel(std::string_view label) const {
    for (int p = 1; p <= size(); ++p) {
        if (positions_[p].label == label) {
            return true;
        }
    }
    return false;
}

void ScreenSequence::gotoAndStop(int position) {
    if (position == current_) {
        return;
    }
    playing_ = false;
    enter(position);
}

void ScreenSequence::gotoAndStop(std::string_view label) {
    gotoAndStop(positionOf(label));
}

void ScreenSequence::gotoAndPlay(int position) {
    if (position == current_) {
        return;
    }
    playing_ = true;
    enter(position);
}

void ScreenSequence::gotoAndPlay(std::string_view label) {
    gotoAndPlay(positionOf(label));
}

void ScreenSequence::nextFrame() {
    if (current_ < size()) {
        gotoAndStop(current_ + 1);
    }
}

void ScreenSequence::prevFrame() {
    if (current_ > 1) {
        gotoAndStop(current_ - 1);
    }
}

// Reaching the last position leaves playing_ set; the following tick clears it. Playing from 1 of
// 3, ticks give 2, 3, then the stop.
void ScreenSequence::tick() {
    if (!playing_) {
        return;
    }
    if (current_ >= size()) {
        playing_ = false;
        return;
    }
    enter(current_ + 1);
}

void ScreenSequence::enter(int position) {
    assert(position >= 1 && position <= size());
    if (position < 1 || position > size()) {
        return;
    }
    static const std::vector<Node*> none;
    const std::vector<Node*>& before = current_ >= 1 ? positions_[current_].layers : none;
    const std::vector<Node*>& after = positions_[position].layers;
    // Updated before the routine runs, so a goto inside it starts from the new position.
    current_ = position;
    // A layer that both positions share is skipped here and stays visible throughout.
    for (Node* layerNode : before) {
        if (std::find(after.begin(), after.end(), layerNode) == after.end()) {
            layerNode->visible = false;
        }
    }
    for (Node* layerNode : after) {
        layerNode->visible = true;
    }
    // Copy: a routine may replace routines, and must not pull its own code away.
    std::function<void()> routine = positions_[position].routine;
    if (routine) {
        routine();
    }
}

} // namespace plectaro::runtime
