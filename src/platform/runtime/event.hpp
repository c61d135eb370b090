#pragma once

namespace plectaro::runtime {

class Node;
class Timer;

enum class EventType {
    Press,      // a finger touches down on the target
    Release,    // the finger that went down lifts, wherever it is
    Click,      // down and up on the same target
    FingerOver, // a finger already on the screen slides onto the target
    FingerOut,  // a finger leaves the target (sliding off or lifting); bubbles
    RollOut,    // like FingerOut, but sent to each ancestor being left and never bubbles
    Swipe,      // a quick vertical or sideways stroke; see Event::offsetY
    KeyDown,
    KeyUp,
    Activate,
    Deactivate,
    TimerTick,
    TimerComplete,
};

// Key codes as the phone platforms report them; the desktop maps its keys onto these.
namespace keys {
inline constexpr int Back = 0x01000016;
inline constexpr int Menu = 0x01000012;
inline constexpr int Escape = 27;
} // namespace keys

struct Event {
    EventType type = EventType::Press;
    Node* target = nullptr;
    Node* currentTarget = nullptr;
    Timer* timer = nullptr;
    double stageX = 0;
    double stageY = 0;
    int offsetY = 0; // swipe: +1 down, -1 up, 0 sideways
    int keyCode = 0;
    bool bubbles = true;

    bool defaultPrevented = false;
    bool propagationStopped = false;
    bool immediatePropagationStopped = false;

    void preventDefault() { defaultPrevented = true; }
    void stopPropagation() { propagationStopped = true; }
    void stopImmediatePropagation() {
        immediatePropagationStopped = true;
        propagationStopped = true;
    }
};

} // namespace plectaro::runtime
