#pragma once

#include "platform/runtime/look.hpp"

namespace plectaro::runtime {
class Node;
class Stage;
} // namespace plectaro::runtime

// A finger for tests: every gesture goes through the stage's pointer stream at the stage
// position of a node's centre, so hit testing, scrolling and clipping apply as for a user.
namespace plectaro::touch {

// The centre of the node's box on the stage, with every scroll offset above it applied.
runtime::Point centreOf(const runtime::Node& node);

// Finger down at the node's centre.
void press(runtime::Stage& stage, runtime::Node& node);
// Finger up at the node's centre.
void release(runtime::Stage& stage, runtime::Node& node);
// Down and up at the node's centre.
void tap(runtime::Stage& stage, runtime::Node& node);
// Finger down on `from`, then `steps` evenly spaced moves that end on the centre of `to`.
// The finger stays down, so the caller can look before lifting with release(stage, to).
void slide(runtime::Stage& stage, runtime::Node& from, runtime::Node& to, int steps);

} // namespace plectaro::touch
