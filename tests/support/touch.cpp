#include "support/touch.hpp"

#include "platform/runtime/stage.hpp"

#include <algorithm>

namespace plectaro::touch {

runtime::Point centreOf(const runtime::Node& node) {
    runtime::Point origin = node.stagePosition();
    return {origin.x + node.width / 2, origin.y + node.height / 2};
}

void press(runtime::Stage& stage, runtime::Node& node) {
    runtime::Point at = centreOf(node);
    stage.pointerDown(at.x, at.y);
}

void release(runtime::Stage& stage, runtime::Node& node) {
    runtime::Point at = centreOf(node);
    stage.pointerUp(at.x, at.y);
}

void tap(runtime::Stage& stage, runtime::Node& node) {
    // Read before the finger goes down: the press may take the node off the stage.
    runtime::Point at = centreOf(node);
    stage.pointerDown(at.x, at.y);
    stage.pointerUp(at.x, at.y);
}

void slide(runtime::Stage& stage, runtime::Node& from, runtime::Node& to, int steps) {
    // Both ends are read before the finger goes down: a press may scroll or reload things.
    runtime::Point start = centreOf(from);
    runtime::Point end = centreOf(to);
    stage.pointerDown(start.x, start.y);
    int moves = std::max(steps, 1);
    for (int i = 1; i <= moves; ++i) {
        double t = static_cast<double>(i) / moves;
        stage.pointerMove(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t);
    }
}

} // namespace plectaro::touch
