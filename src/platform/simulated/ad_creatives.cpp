/*
 * Builds the simulated ads as nodes with vector shapes, all on one shared layer of the stage.
 * adLayer() finds or creates that layer; the other public functions each add a new hidden node to
 * it, which the caller shows when it is wanted. Backgrounds come before the words that lie on them
 * in each shape list. Buttons and the countdown are child nodes under names the caller chooses, so
 * that it can find them again to add listeners or change the text.
 */
#include "platform/simulated/ad_creatives.hpp"

#include <memory>
#include <string>

namespace plectaro::simulated::creatives {

namespace {

using runtime::Shape;

// Test creatives look like no part of the app: white cards, a signal-yellow badge.
constexpr std::uint32_t kCard = 0xFFFFFF;
constexpr std::uint32_t kInk = 0x202124;
constexpr std::uint32_t kMuted = 0x5F6368;
constexpr std::uint32_t kBadge = 0xFBBC04;
constexpr std::uint32_t kAction = 0x1A73E8;
constexpr std::uint32_t kScrim = 0x000000;

// A radius above 0 selects the rounded kind, otherwise the shape is a plain rectangle. Alpha
// applies to the fill, which is how the scrims let the app show through at 0.85 or 0.5.
Shape box(double x, double y, double w, double h, std::uint32_t color, double radius = 0,
          double alpha = 1.0) {
    Shape s;
    s.kind = radius > 0 ? Shape::Kind::RoundRect : Shape::Kind::Rect;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.radius = radius;
    s.fill.color = {color, alpha};
    return s;
}

// The size is the box given to the text, not a measured one, so a label takes the same box as the
// shape behind it. The content is copied, so the view need not outlive the call.
Shape words(double x, double y, double w, double h, std::string_view content, double size,
            std::uint32_t color, bool bold = false) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.text = std::string(content);
    s.fontSize = size;
    s.fill.color = {color, 1.0};
    s.bold = bold;
    return s;
}

// The look is const once returned, so the shape list has to be complete before this call; text
// that changes later needs a node of its own.
std::shared_ptr<const runtime::Look> look(double w, double h, std::vector<Shape> shapes) {
    auto l = std::make_shared<runtime::Look>();
    l->width = w;
    l->height = h;
    l->shapes = std::move(shapes);
    return l;
}

// The badge every creative carries, so nobody mistakes it for a real advertisement.
std::vector<Shape> badge(double x, double y) {
    return {box(x, y, 132, 40, kBadge, 8), words(x, y, 132, 40, "TEST AD", 22, kInk, true)};
}

// Common base of the full-screen creatives: a node as large as the stage, hidden so that it covers
// the app only while its ad is on show.
runtime::Node& panel(runtime::Node& layer, std::string_view name) {
    auto& node = layer.add<runtime::Node>(std::string(name));
    node.width = runtime::Stage::Width;
    node.height = runtime::Stage::Height;
    node.visible = false;
    // A full-screen ad takes every touch: nothing under it may be pressed.
    node.mouseChildren = true;
    return node;
}

// The button spans y 36 to 104, clear of the interstitial's card, which starts at 200, and of the
// video's badge, which starts at 140. It only draws and names the button; the ad object attaches
// the press listener.
runtime::Node& closeButton(runtime::Node& parent, std::string_view name) {
    auto& close = parent.add<runtime::Node>(std::string(name));
    close.x = 548;
    close.y = 36;
    close.width = 68;
    close.height = 68;
    close.buttonMode = true;
    // Starts as a square box and is then switched to an ellipse; the equal sides of 68 make it a
    // circle.
    Shape circle = box(0, 0, 68, 68, kCard);
    circle.kind = Shape::Kind::Ellipse;
    circle.stroke = {kMuted, 1.0};
    circle.strokeWidth = 2;
    close.look = look(68, 68, {circle, words(0, 0, 68, 68, "\u2715", 32, kInk, true)});
    return close;
}

} // namespace

// Looks the layer up by name first, so all creatives share one layer and repeated calls add
// nothing to the stage.
runtime::Node& adLayer(runtime::Stage& stage) {
    if (runtime::Node* layer = stage.child(kLayerName)) {
        return *layer;
    }
    auto& layer = stage.add<runtime::Node>(kLayerName);
    layer.width = runtime::Stage::Width;
    layer.height = runtime::Stage::Height;
    // Only a creative on show takes touches; the empty layer lets them through to the app.
    layer.mouseEnabled = false;
    return layer;
}

// Adds another node on every call, so the caller first checks whether the layer already has a
// child of this name.
runtime::Node& banner(runtime::Node& layer, std::string_view name, double y) {
    constexpr double kHeight = 84;
    auto& node = layer.add<runtime::Node>(std::string(name));
    node.x = 0;
    node.y = y;
    node.width = runtime::Stage::Width;
    node.height = kHeight;
    node.visible = false;
    // The items are centred in the height of 84: the badge is 40 high and starts at (84 - 40) / 2
    // = 22, the button is 44 high and starts at 20. The muted strip fills the last 2 units as a
    // lower edge.
    std::vector<Shape> shapes = {box(0, 0, runtime::Stage::Width, kHeight, kCard),
                                 box(0, kHeight - 2, runtime::Stage::Width, 2, kMuted)};
    for (const Shape& s : badge(16, 22)) {
        shapes.push_back(s);
    }
    shapes.push_back(words(160, 8, 330, 40, "Simulated banner", 26, kInk, true));
    shapes.push_back(words(160, 42, 330, 32, "test ad \u00b7 no real advertiser", 20, kMuted));
    // A radius of 22 is half the height of 44, which gives the button fully round ends.
    shapes.push_back(box(500, 20, 124, 44, kAction, 22));
    shapes.push_back(words(500, 20, 124, 44, "OPEN", 22, kCard, true));
    node.look = look(runtime::Stage::Width, kHeight, std::move(shapes));
    return node;
}

runtime::Node& interstitial(runtime::Node& layer, std::string_view name,
                            std::string_view closeName) {
    runtime::Node& node = panel(layer, name);
    std::vector<Shape> shapes = {
        box(0, 0, runtime::Stage::Width, runtime::Stage::Height, kScrim, 0, 0.85),
        box(40, 200, 560, 700, kCard, 24),
        words(40, 320, 560, 60, "Interstitial test ad", 38, kInk, true),
        words(40, 400, 560, 40, "from the simulated ad network", 24, kMuted),
        box(120, 480, 400, 240, 0xE8F0FE, 16),
        words(120, 560, 400, 60, "Your ad here", 34, kAction, true),
        words(40, 780, 560, 40, "Close it with the \u2715 above", 24, kMuted)};
    // Centres the badge on the card: 254 + 132 / 2 = 320, and the card's middle is 40 + 560 / 2 =
    // 320.
    for (const Shape& s : badge(254, 240)) {
        shapes.push_back(s);
    }
    node.look = look(runtime::Stage::Width, runtime::Stage::Height, std::move(shapes));
    closeButton(node, closeName);
    return node;
}

runtime::Node& rewardedVideo(runtime::Node& layer, std::string_view name,
                             std::string_view closeName, std::string_view countdownName) {
    runtime::Node& node = panel(layer, name);
    std::vector<Shape> shapes = {
        box(0, 0, runtime::Stage::Width, runtime::Stage::Height, 0x111111),
        box(40, 300, 560, 420, 0x263238, 16),
        words(40, 200, 560, 60, "Rewarded video test ad", 36, kCard, true)};
    // A play mark where the video would run.
    Shape play;
    play.kind = Shape::Kind::Polygon;
    // A triangle pointing right, centred in height on the video area: that runs from 300 to 720
    // with its middle at 510, the height of the tip.
    play.points = {{280, 430}, {380, 510}, {280, 590}};
    play.fill.color = {kCard, 0.9};
    shapes.push_back(play);
    for (const Shape& s : badge(254, 140)) {
        shapes.push_back(s);
    }
    node.look = look(runtime::Stage::Width, runtime::Stage::Height, std::move(shapes));
    // A text field rather than a shape, because its text changes every second while the look stays
    // fixed. It starts empty and is filled when the video is shown.
    auto& countdown = node.add<runtime::TextField>(std::string(countdownName));
    countdown.x = 40;
    countdown.y = 760;
    countdown.width = 560;
    countdown.height = 60;
    countdown.fontSize = 32;
    countdown.color = kBadge;
    countdown.align = runtime::TextField::Align::Center;
    closeButton(node, closeName);
    return node;
}

// Title and message become part of the fixed look, so they are set once, when the dialog is built.
// The message box ends at y 600 and the button starts at 630, so a long message has 110 units of
// height before it nears the button.
runtime::Node& dialog(runtime::Node& layer, std::string_view name, std::string_view title,
                      std::string_view message, std::string_view buttonName,
                      std::string_view buttonCaption) {
    runtime::Node& node = panel(layer, name);
    node.look =
        look(runtime::Stage::Width, runtime::Stage::Height,
             {box(0, 0, runtime::Stage::Width, runtime::Stage::Height, kScrim, 0, 0.5),
              box(60, 400, 520, 320, kCard, 12), words(90, 430, 460, 50, title, 30, kInk, true),
              words(90, 490, 460, 110, message, 24, kMuted)});
    auto& button = node.add<runtime::Node>(std::string(buttonName));
    button.x = 400;
    button.y = 630;
    button.width = 150;
    button.height = 64;
    button.buttonMode = true;
    button.look = look(150, 64, {words(0, 0, 150, 64, buttonCaption, 26, kAction, true)});
    return node;
}

} // namespace plectaro::simulated::creatives
