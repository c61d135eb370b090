#pragma once

#include "platform/runtime/stage.hpp"
#include "platform/web/stage_fit.hpp"

#include <array>

namespace plectaro::web {

// One pointer report from the page, in CSS pixels of the canvas. The page sends pointer
// events where the browser has them, else touch events (and mouse events only when no
// touch is down, since a touch browser makes mouse events up from every tap).
struct PointerSample {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    int browserId = 0; // the browser's pointer or touch identifier
    bool touch = false;
    double cssX = 0;
    double cssY = 0;
};

// What turning page pointers into stage pointers needs and remembers between reports.
struct PointerState {
    runtime::Stage* stage = nullptr;
    StageFit fit;
    double devicePixelRatio = 1;

    bool mouseDown = false;
    runtime::Point lastMouse;
    // Fingers down by browser id; a finger's stage pointer is its slot plus one, since
    // pointer 0 is the mouse.
    static constexpr int kFingerSlots = 10;
    std::array<int, kFingerSlots> fingers{};
    std::array<bool, kFingerSlots> fingerDown{};
    std::array<runtime::Point, kFingerSlots> lastFinger{};
};

inline constexpr int kMousePointer = 0;

// The one place where page pointers become the stage's pointer stream. Returns true when a
// pointer went down on the stage. A cancelled pointer (the browser took the gesture over)
// lifts where it was last seen.
bool translatePointer(const PointerSample& sample, PointerState& state);

// Lifts every pointer still down, where it was last seen: the page lost them (hidden tab).
void releaseAllPointers(PointerState& state);

// A mouse wheel or touchpad over the page, in CSS pixels as the browser reports it: scrolls
// the drag-scrolling pane under the point by as much, so the content follows the fingers on
// a touchpad as it would a finger on the screen. A locked pane stays put, as under a finger.
void scrollUnder(PointerState& state, double cssX, double cssY, double cssDx, double cssDy);

} // namespace plectaro::web
