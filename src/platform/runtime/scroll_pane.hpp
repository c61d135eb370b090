#pragma once

#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/node.hpp"

#include <string>

namespace plectaro::runtime {

// A window onto one piece of content loaded by asset name. The content is cut to the
// pane's box and can be scrolled, by code or, when drag scrolling is on, by the finger.
class ScrollPane : public Node {
public:
    explicit ScrollPane(std::string name = {});

    void setLibrary(const AssetLibrary* library) { library_ = library; }
    // Replaces the content with a new instance of the named asset. An unknown name keeps
    // the previous content and returns false.
    bool load(std::string_view assetName);
    Node* content() const { return content_; }
    const std::string& source() const { return source_; }

    bool dragScrolling = false;
    double scrollX() const { return scrollX_; }
    double scrollY() const { return scrollY_; }
    void scrollTo(double sx, double sy);
    void scrollBy(double dx, double dy) { scrollTo(scrollX_ + dx, scrollY_ + dy); }
    double maxScrollX() const;
    double maxScrollY() const;
    // Re-reads the content's size after it changed.
    void update();

    // The pane's background in each state; an empty skin draws nothing.
    bool emptySkins = false;
    void setEmptySkins() { emptySkins = true; }

    Point childOffset() const override { return {-scrollX_, -scrollY_}; }
    bool clipsChildren() const override { return true; }

private:
    const AssetLibrary* library_ = nullptr;
    Node* content_ = nullptr;
    std::string source_;
    double scrollX_ = 0;
    double scrollY_ = 0;
};

} // namespace plectaro::runtime
