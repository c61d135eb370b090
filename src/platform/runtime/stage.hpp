#pragma once

#include "platform/runtime/node.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/services/sound.hpp"

#include <map>
#include <memory>
#include <vector>

namespace plectaro::runtime {

class ScrollPane;

// A rectangle in stage units.
struct StageRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(const StageRect& r) const {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
};

// The root of the display: a fixed design stage that the platform scales to fit the
// screen. It turns the platform's pointer stream and keys into node events.
//
// Touch rules: a pointer going down sends Press to the node under it; sliding onto another
// node sends FingerOut (and RollOut to each ancestor left) to the old one and FingerOver to
// the new one; lifting sends Release, then Click when it lifts over the node it went down
// on, then FingerOut/RollOut, since a lifted finger has left the node.
// A stroke counts as a swipe when it is at least SwipeDistance long, ends within
// SwipeMaxMs of its start and runs mostly along one axis (the other axis under half of it):
// vertical strokes give offsetY +1 (down) or -1 (up), sideways ones 0.
// In a pane with drag scrolling on, a finger that moves more than DragSlop scrolls the
// pane instead, keeping the point it pressed under it; while it drags, no finger-over or
// finger-out is sent. Lifting after a drag sends Release and then the finger-out of the
// node pressed, never Click.
class Stage : public Node {
public:
    static constexpr double Width = 640;
    static constexpr double Height = 1136;
    static constexpr double SwipeDistance = 80;
    static constexpr double SwipeMaxMs = 700;
    static constexpr double DragSlop = 12;

    Stage();

    // What the device's screen shows of the stage plane: the whole stage, scaled uniformly
    // and centred, plus the bands the screen's shape leaves beside or above and below it.
    // Those bands are screen too: what lies there is drawn and can be touched.
    void showWholeStageOn(int screenPixelsX, int screenPixelsY);
    const StageRect& visibleArea() const { return visible_; }
    // A node's box in stage units, from its place in the tree.
    static StageRect boundsOf(const Node& node);
    // Whether the whole of the node's box lies on the screen.
    bool onScreen(const Node& node) const { return visible_.contains(boundsOf(node)); }

    // Per-screen layers live under screens(); controls that persist across screens
    // (menu and back buttons, panes, banners, panels) live in overlay(), drawn above.
    Node& screens() { return *screens_; }
    Node& overlay() { return *overlay_; }

    services::Sound* sound() const { return sound_; }
    void setSound(services::Sound* sound) { sound_ = sound; }
    const TextMetrics* textMetrics() const { return metrics_; }
    void setTextMetrics(const TextMetrics* metrics) { metrics_ = metrics; }

    // The clock the swipe recogniser reads; set by the runtime.
    void setClock(const double* nowMs) { nowMs_ = nowMs; }

    void pointerDown(double sx, double sy, int pointer = 0);
    void pointerMove(double sx, double sy, int pointer = 0);
    void pointerUp(double sx, double sy, int pointer = 0);
    // Sends a key to the stage's listeners; returns whether a listener prevented the
    // platform's default action.
    bool key(EventType type, int keyCode);
    void lifecycle(EventType type);

    // The node that a touch at stage point (sx, sy) targets, honouring visibility,
    // mouseEnabled, mouseChildren and pane clipping; the stage itself when nothing else.
    Node* hitTest(double sx, double sy);

    // Keeps a node alive until the outermost dispatch in progress has ended.
    void retire(std::unique_ptr<Node> node);
    void beginDispatch() { ++dispatchDepth_; }
    void endDispatch();
    // Holds retired nodes for as long as it lives: for code that calls into app code
    // (frame actions, timer listeners) outside an input event.
    class DispatchScope {
    public:
        explicit DispatchScope(Stage* stage) : stage_(stage) {
            if (stage_ != nullptr) {
                stage_->beginDispatch();
            }
        }
        ~DispatchScope() {
            if (stage_ != nullptr) {
                stage_->endDispatch();
            }
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Stage* stage_;
    };

    // Advances every clip on the stage by one frame.
    void advanceClips();

private:
    struct PointerState {
        Node* downTarget = nullptr;
        Node* over = nullptr;
        double startX = 0, startY = 0, lastX = 0, lastY = 0;
        double startMs = 0;
        ScrollPane* dragPane = nullptr;
        bool dragging = false;
    };

    void send(Node* target, EventType type, double sx, double sy, bool bubbles = true);
    void leave(Node* from, Node* to, double sx, double sy);
    Node* hitIn(Node& node, double lx, double ly);
    static Node* touchTarget(Node* hit);
    static ScrollPane* dragPaneAt(Node* hit);
    void forgetRetired();
    double now() const { return nowMs_ != nullptr ? *nowMs_ : 0; }

    Node* screens_;
    Node* overlay_;
    StageRect visible_{0, 0, Width, Height};
    services::Sound* sound_ = nullptr;
    const TextMetrics* metrics_ = nullptr;
    const double* nowMs_ = nullptr;
    int dispatchDepth_ = 0;
    std::vector<std::unique_ptr<Node>> retired_;
    std::map<int, PointerState> pointers_;
};

} // namespace plectaro::runtime
