#pragma once

#include "platform/runtime/event_target.hpp"
#include "platform/runtime/look.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plectaro::runtime {

class Stage;

// A display node: a name, children in order, a box in its parent's coordinates (stage
// units), visibility and listeners. Nodes own their children.
class Node : public EventTarget {
public:
    explicit Node(std::string name = {});
    ~Node() override;

    std::string name;
    bool visible = true;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // false: touches on any descendant target this node itself.
    bool mouseChildren = true;
    // false: this node is never a touch target itself (its children still can be).
    bool mouseEnabled = true;
    // shows a pointing hand over the node on the desktop.
    bool buttonMode = false;
    // the integer attribute that wiring code writes onto buttons; -1 = unset.
    int id = -1;
    std::shared_ptr<const Look> look;

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

    Node& addChild(std::unique_ptr<Node> child);
    template <class T, class... Args> T& add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        addChild(std::move(child));
        return ref;
    }
    std::unique_ptr<Node> removeChild(Node& child);

    // A direct child by name, or nullptr.
    Node* child(std::string_view childName) const;
    // Depth-first search of all descendants, in child order; nullptr when absent.
    Node* find(std::string_view descendantName) const;
    template <class T> T* findAs(std::string_view descendantName) const {
        return dynamic_cast<T*>(find(descendantName));
    }

    // Sends e to this node and on up through its ancestors until propagation stops.
    void dispatch(Event& e);

    // The Stage this node hangs under, or nullptr when detached.
    Stage* stage();
    bool visibleOnStage() const;

    // Where this node's own origin lies on the stage.
    Point stagePosition() const;
    // The offset applied to this node's children (scroll panes move their content).
    virtual Point childOffset() const { return {}; }
    // Whether children are cut to this node's box (scroll panes).
    virtual bool clipsChildren() const { return false; }
    // The look for the node's current state (clips vary it by frame).
    virtual const Look* currentLook() const { return look.get(); }
    // Called once per runtime frame for every node on the stage.
    virtual void frameTick() {}

private:
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

} // namespace plectaro::runtime
