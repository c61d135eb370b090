#pragma once

#include "support/headless_app.hpp"

namespace plectaro::testing {

enum class Stroke { Up, Down, Sideways };

// A quick stroke down the left edge of the stage, where no control stands, through the
// stage's pointer stream, so its swipe recogniser decides what it was.
inline void swipe(HeadlessApp& h, Stroke stroke) {
    constexpr double x = 16;
    constexpr double startY = 700;
    constexpr int moves = 6;
    double dx = stroke == Stroke::Sideways ? 300 : 0;
    double dy = stroke == Stroke::Up ? -300 : stroke == Stroke::Down ? 300 : 0;
    h.stage().pointerDown(x, startY);
    for (int i = 1; i <= moves; ++i) {
        h.stage().pointerMove(x + dx * i / moves, startY + dy * i / moves);
    }
    h.stage().pointerUp(x + dx, startY + dy);
}

// An Android key pressed and let go; returns whether the key-down's default was cancelled.
inline bool pressKey(HeadlessApp& h, int keyCode) {
    bool cancelled = h.stage().key(runtime::EventType::KeyDown, keyCode);
    h.stage().key(runtime::EventType::KeyUp, keyCode);
    return cancelled;
}

// A tuning choice may bring the house interstitial up over the neck; a user closes it.
inline void closeHouseAdIfShown(HeadlessApp& h) {
    if (h.control("houseInterstitials").visible) {
        h.tap("addExitBtnInstance");
    }
}

inline void showOfferPanel(HeadlessApp& h) {
    h.control("rewardOffer").visible = true;
}

} // namespace plectaro::testing
