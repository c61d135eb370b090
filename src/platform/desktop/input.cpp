#include "platform/desktop/input.hpp"

#include "platform/desktop/key_map.hpp"
#include "platform/runtime/scroll_pane.hpp"

#include <SDL_touch.h>

namespace plectaro::desktop {

namespace {

runtime::Point mouseToStage(const InputState& s, double x, double y) {
    const double sx = s.windowWidth > 0 ? double(s.letterbox.pixelWidth) / s.windowWidth : 1.0;
    const double sy = s.windowHeight > 0 ? double(s.letterbox.pixelHeight) / s.windowHeight : 1.0;
    return s.letterbox.toStage(x * sx, y * sy);
}

runtime::Point fingerToStage(const InputState& s, const SDL_TouchFingerEvent& f) {
    return s.letterbox.toStage(double(f.x) * s.letterbox.pixelWidth,
                               double(f.y) * s.letterbox.pixelHeight);
}

// A finger's pointer id, taking a free slot when it first touches; -1 when all are taken.
int fingerPointer(InputState& s, SDL_FingerID finger, bool claim) {
    for (int i = 0; i < InputState::kFingerSlots; ++i) {
        if (s.fingerDown[i] && s.fingers[i] == finger) {
            return i + 1;
        }
    }
    if (!claim) {
        return -1;
    }
    for (int i = 0; i < InputState::kFingerSlots; ++i) {
        if (!s.fingerDown[i]) {
            s.fingerDown[i] = true;
            s.fingers[i] = finger;
            return i + 1;
        }
    }
    return -1;
}

bool overButton(runtime::Stage& stage, runtime::Point p) {
    for (runtime::Node* n = stage.hitTest(p.x, p.y); n != nullptr; n = n->parent()) {
        if (n->buttonMode) {
            return true;
        }
    }
    return false;
}

void scrollPaneUnder(runtime::Stage& stage, runtime::Point p, double dx, double dy) {
    for (runtime::Node* n = stage.hitTest(p.x, p.y); n != nullptr; n = n->parent()) {
        // Only panes a finger could drag; a locked neck stays put under the wheel too.
        if (auto* pane = dynamic_cast<runtime::ScrollPane*>(n); pane && pane->dragScrolling) {
            pane->scrollBy(dx, dy);
            return;
        }
    }
}

void setActive(InputState& s, bool active) {
    if (s.active == active) {
        return;
    }
    s.active = active;
    if (!active && s.mouseDown) {
        // The button's release may happen where we never hear of it.
        s.mouseDown = false;
        s.stage->pointerUp(s.lastMouse.x, s.lastMouse.y, kMousePointer);
    }
    s.stage->lifecycle(active ? runtime::EventType::Activate : runtime::EventType::Deactivate);
}

} // namespace

InputOutcome translateEvent(const SDL_Event& event, InputState& state) {
    InputOutcome out;
    runtime::Stage& stage = *state.stage;
    switch (event.type) {
    case SDL_QUIT:
        out.quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setActive(state, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            setActive(state, true);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            out.redraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        out.resized = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            break;
        }
        state.lastMouse = mouseToStage(state, event.button.x, event.button.y);
        state.mouseDown = true;
        out.pointerPressed = true;
        stage.pointerDown(state.lastMouse.x, state.lastMouse.y, kMousePointer);
        break;
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        state.lastMouse = mouseToStage(state, event.motion.x, event.motion.y);
        if (state.mouseDown) {
            stage.pointerMove(state.lastMouse.x, state.lastMouse.y, kMousePointer);
        }
        const bool button = overButton(stage, state.lastMouse);
        if (button != state.overButton) {
            state.overButton = button;
            out.cursor = button ? InputOutcome::Cursor::Hand : InputOutcome::Cursor::Arrow;
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !state.mouseDown) {
            break;
        }
        state.lastMouse = mouseToStage(state, event.button.x, event.button.y);
        state.mouseDown = false;
        stage.pointerUp(state.lastMouse.x, state.lastMouse.y, kMousePointer);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
        // Turning the wheel away from you shows what lies above: the scroll offset shrinks.
        scrollPaneUnder(stage, mouseToStage(state, event.wheel.mouseX, event.wheel.mouseY),
                        flip * event.wheel.preciseX * kWheelStep,
                        -flip * event.wheel.preciseY * kWheelStep);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
            break;
        }
        const bool down = event.type == SDL_FINGERDOWN;
        const int pointer = fingerPointer(state, event.tfinger.fingerId, down);
        if (pointer < 0) {
            break;
        }
        const runtime::Point p = fingerToStage(state, event.tfinger);
        if (down) {
            out.pointerPressed = true;
            stage.pointerDown(p.x, p.y, pointer);
        } else if (event.type == SDL_FINGERMOTION) {
            stage.pointerMove(p.x, p.y, pointer);
        } else {
            state.fingerDown[pointer - 1] = false;
            stage.pointerUp(p.x, p.y, pointer);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        if (event.key.repeat != 0) {
            break;
        }
        if (down && event.key.keysym.sym == SDLK_F12) {
            out.screenshot = true;
            break;
        }
        const std::optional<int> key = phoneKeyFor(event.key.keysym.sym, state.platform);
        if (!key) {
            break;
        }
        const bool prevented =
            stage.key(down ? runtime::EventType::KeyDown : runtime::EventType::KeyUp, *key);
        if (down && !prevented && *key == runtime::keys::Back &&
            state.platform == PhonePlatform::Android) {
            out.quit = true;
        }
        break;
    }
    default:
        break;
    }
    return out;
}

} // namespace plectaro::desktop
