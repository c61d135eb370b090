/*
 * Maps page pointer samples to stage coordinates and passes them on as pointer calls, keeping in
 * PointerState what is held between samples. The caller sets the stage, fit and pixel ratio first.
 * A mouse sample then goes through one held flag, a touch through a slot found by browser id, and
 * a move or lift with no earlier press is dropped. Wheel scrolling shares the mapping but leaves
 * the held pointers alone.
 */
#include "platform/web/pointer_input.hpp"

#include "platform/runtime/scroll_pane.hpp"

namespace plectaro::web {

namespace {

// With a ratio of 2, an offset of 20 and a scale of 0.5, CSS 100 becomes canvas pixel 200, then
// stage (200 - 20) / 0.5 = 360.
runtime::Point toStage(const PointerState& s, double cssX, double cssY) {
    return s.fit.toStage(cssX * s.devicePixelRatio, cssY * s.devicePixelRatio);
}

// A finger's slot, taking a free one when it first touches; -1 when all are taken.
int fingerSlot(PointerState& s, int browserId, bool claim) {
    // Lifted fingers leave their id behind in the slot, so an id counts only while its down flag
    // is set.
    for (int i = 0; i < PointerState::kFingerSlots; ++i) {
        if (s.fingerDown[i] && s.fingers[i] == browserId) {
            return i;
        }
    }
    if (!claim) {
        return -1;
    }
    for (int i = 0; i < PointerState::kFingerSlots; ++i) {
        if (!s.fingerDown[i]) {
            s.fingerDown[i] = true;
            s.fingers[i] = browserId;
            return i;
        }
    }
    return -1;
}

bool translateMouse(const PointerSample& sample, PointerState& s, runtime::Point p) {
    using Phase = PointerSample::Phase;
    runtime::Stage& stage = *s.stage;
    switch (sample.phase) {
    case Phase::Down:
        // A second press while the mouse is held is ignored, so the stage sees one press per lift.
        if (s.mouseDown) {
            return false;
        }
        s.mouseDown = true;
        s.lastMouse = p;
        stage.pointerDown(p.x, p.y, kMousePointer);
        return true;
    case Phase::Move:
        if (s.mouseDown) {
            s.lastMouse = p;
            stage.pointerMove(p.x, p.y, kMousePointer);
        }
        return false;
    case Phase::Up:
    case Phase::Cancel:
        if (!s.mouseDown) {
            return false;
        }
        s.mouseDown = false;
        if (sample.phase == Phase::Cancel) {
            p = s.lastMouse;
        }
        stage.pointerUp(p.x, p.y, kMousePointer);
        return false;
    }
    return false;
}

} // namespace

bool translatePointer(const PointerSample& sample, PointerState& s) {
    using Phase = PointerSample::Phase;
    runtime::Point p = toStage(s, sample.cssX, sample.cssY);
    if (!sample.touch) {
        return translateMouse(sample, s, p);
    }
    const int slot = fingerSlot(s, sample.browserId, sample.phase == Phase::Down);
    if (slot < 0) {
        return false;
    }
    const int pointer = slot + 1;
    runtime::Stage& stage = *s.stage;
    switch (sample.phase) {
    case Phase::Down:
        s.lastFinger[slot] = p;
        stage.pointerDown(p.x, p.y, pointer);
        return true;
    case Phase::Move:
        s.lastFinger[slot] = p;
        stage.pointerMove(p.x, p.y, pointer);
        return false;
    case Phase::Up:
    case Phase::Cancel:
        s.fingerDown[slot] = false;
        if (sample.phase == Phase::Cancel) {
            p = s.lastFinger[slot];
        }
        stage.pointerUp(p.x, p.y, pointer);
        return false;
    }
    return false;
}

void scrollUnder(PointerState& s, double cssX, double cssY, double cssDx, double cssDy) {
    const runtime::Point p = toStage(s, cssX, cssY);
    // A ratio of 2 and a scale of 0.5 give 4 stage units per CSS pixel. The offset plays no part
    // in a distance.
    const double unitsPerCss = s.devicePixelRatio / s.fit.scale;
    // Walks from the hit node towards the root; a pane with dragScrolling off is passed over, so
    // an enclosing pane may scroll instead.
    for (runtime::Node* n = s.stage->hitTest(p.x, p.y); n != nullptr; n = n->parent()) {
        if (auto* pane = dynamic_cast<runtime::ScrollPane*>(n); pane && pane->dragScrolling) {
            pane->scrollBy(cssDx * unitsPerCss, cssDy * unitsPerCss);
            return;
        }
    }
}

void releaseAllPointers(PointerState& s) {
    if (s.mouseDown) {
        s.mouseDown = false;
        s.stage->pointerUp(s.lastMouse.x, s.lastMouse.y, kMousePointer);
    }
    // Clearing the flag also frees the slot, so a late lift from the browser matches nothing and
    // is dropped.
    for (int i = 0; i < PointerState::kFingerSlots; ++i) {
        if (s.fingerDown[i]) {
            s.fingerDown[i] = false;
            s.stage->pointerUp(s.lastFinger[i].x, s.lastFinger[i].y, i + 1);
        }
    }
}

} // namespace plectaro::web
