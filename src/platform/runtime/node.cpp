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

namespace {
// Wiring code finds hundreds of nodes by name in one go, and the names of siblings tend
// to differ only at the end ("s3f1", "s3f2"): comparing from the back rules out most
// nodes at the first letter looked at.
bool hasName(const Node& node, std::string_view wanted) {
    const std::string& name = node.name;
    if (name.size() != wanted.size()) {
        return false;
    }
    for (std::size_t i = wanted.size(); i-- > 0;) {
        if (name[i] != wanted[i]) {
            return false;
        }
    }
    return true;
}

Node* findBelow(const std::vector<std::unique_ptr<Node>>& children, std::string_view wanted) {
    for (const auto& c : children) {
        if (hasName(*c, wanted)) {
            return c.get();
        }
        if (!c->children().empty()) {
            if (Node* deeper = findBelow(c->children(), wanted)) {
                return deeper;
            }
        }
    }
    return nullptr;
}
} // namespace

Node* Node::child(std::string_view childName) const {
    for (const auto& c : children_) {
        if (hasName(*c, childName)) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::find(std::string_view descendantName) const {
    return findBelow(children_, descendantName);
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
