#include "platform/runtime/node.hpp"

#include "platform/runtime/stage.hpp"

#include <algorithm>
#include <cassert>

namespace plectaro::runtime {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() = default;

Node& Node::addChild(std::unique_ptr<Node> child) {
    assert(child && child->parent_ == nullptr);
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<Node> Node::removeChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

Node* Node::child(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name == childName) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::find(std::string_view descendantName) const {
    for (const auto& c : children_) {
        if (c->name == descendantName) {
            return c.get();
        }
        if (Node* deeper = c->find(descendantName)) {
            return deeper;
        }
    }
    return nullptr;
}

void Node::dispatch(Event& e) {
    if (e.target == nullptr) {
        e.target = this;
    }
    // The path is fixed before any listener runs, as a listener may take nodes off the
    // stage; the stage keeps retired nodes alive until the outermost dispatch ends.
    std::vector<Node*> path;
    for (Node* n = this; n != nullptr; n = n->parent_) {
        path.push_back(n);
    }
    Stage* root = stage();
    if (root != nullptr) {
        root->beginDispatch();
    }
    for (Node* n : path) {
        e.currentTarget = n;
        n->notify(e);
        if (e.propagationStopped || !e.bubbles) {
            break;
        }
    }
    if (root != nullptr) {
        root->endDispatch();
    }
}

Stage* Node::stage() {
    Node* n = this;
    while (n->parent_ != nullptr) {
        n = n->parent_;
    }
    return dynamic_cast<Stage*>(n);
}

bool Node::visibleOnStage() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible) {
            return false;
        }
    }
    return true;
}

Point Node::stagePosition() const {
    Point p{x, y};
    for (const Node* n = parent_; n != nullptr; n = n->parent_) {
        Point offset = n->childOffset();
        p.x += n->x + offset.x;
        p.y += n->y + offset.y;
    }
    return p;
}

} // namespace plectaro::runtime
