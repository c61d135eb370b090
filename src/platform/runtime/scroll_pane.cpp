/*
 * Swaps the pane's content for a new library instance and keeps the scroll offset within the
 * content's overhang. The replacement is created before the old content is removed, so a failed
 * load leaves the pane as it was.
 */
#include "platform/runtime/scroll_pane.hpp"

#include "platform/runtime/stage.hpp"

#include <algorithm>

namespace plectaro::runtime {

ScrollPane::ScrollPane(std::string paneName) : Node(std::move(paneName)) {}

bool ScrollPane::load(std::string_view assetName) {
    if (library_ == nullptr) {
        return false;
    }
    std::unique_ptr<Node> fresh = library_->create(assetName);
    if (!fresh) {
        return false;
    }
    if (content_ != nullptr) {
        std::unique_ptr<Node> old = removeChild(*content_);
        // A touch on the old content may be what asked for this load; keep it alive
        // until that dispatch is over.
        if (Stage* s = stage()) {
            s->retire(std::move(old));
        }
    }
    content_ = &addChild(std::move(fresh));
    source_ = std::string(assetName);
    scrollX_ = 0;
    scrollY_ = 0;
    update();
    return true;
}

// Content 900 wide in a 640 pane gives 260; narrower content gives 0, which keeps the upper bound
// of the clamp from falling below its lower one.
double ScrollPane::maxScrollX() const {
    return content_ == nullptr ? 0 : std::max(0.0, content_->width - width);
}

double ScrollPane::maxScrollY() const {
    return content_ == nullptr ? 0 : std::max(0.0, content_->height - height);
}

void ScrollPane::scrollTo(double sx, double sy) {
    scrollX_ = std::clamp(sx, 0.0, maxScrollX());
    scrollY_ = std::clamp(sy, 0.0, maxScrollY());
}

// If the overhang shrinks from 260 to 100, an offset of 200 becomes 100.
void ScrollPane::update() {
    scrollTo(scrollX_, scrollY_);
}

} // namespace plectaro::runtime
