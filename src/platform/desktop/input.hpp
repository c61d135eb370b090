#pragma once

#include "platform/desktop/device_profile.hpp"
#include "platform/desktop/letterbox.hpp"
#include "platform/runtime/stage.hpp"

#include <SDL_events.h>
#include <array>
#include <cstdint>

namespace plectaro::desktop {

// What translating SDL input needs to know about the window and what it remembers between
// events. The window's size comes in two units: SDL reports the mouse in window points,
// while the letterbox is laid out in pixels, which differ on a HiDPI screen.
struct InputState {
    runtime::Stage* stage = nullptr;
    Letterbox letterbox;
    int windowWidth = 0; // points
    int windowHeight = 0;
    PhonePlatform platform = PhonePlatform::Android;

    // The app starts in the foreground.
    bool active = true;
    bool mouseDown = false;
    runtime::Point lastMouse; // stage point of the last mouse event
    bool overButton = false;
    // Fingers down, by SDL finger id; a finger's pointer id is its slot plus one, since
    // pointer 0 is the mouse.
    static constexpr int kFingerSlots = 10;
    std::array<SDL_FingerID, kFingerSlots> fingers{};
    std::array<bool, kFingerSlots> fingerDown{};
};

inline constexpr int kMousePointer = 0;
// Stage units scrolled per wheel notch.
inline constexpr double kWheelStep = 60;

struct InputOutcome {
    bool quit = false;
    bool screenshot = false;
    // The window changed size or lost its pixels: lay out and draw again.
    bool resized = false;
    bool redraw = false;
    // A pointer went down on the stage (the start of a touch that may sound a note).
    bool pointerPressed = false;
    enum class Cursor { Unchanged, Arrow, Hand } cursor = Cursor::Unchanged;
};

// The one place where SDL input becomes runtime input: mouse and touch become the stage's
// pointer stream, keys become the phone's keys, window focus becomes activation.
//
// Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are
// dropped, so every press arrives exactly once. The back key's default action on Android is
// to leave the app, so an unprevented Back ends the run there.
InputOutcome translateEvent(const SDL_Event& event, InputState& state);

} // namespace plectaro::desktop
