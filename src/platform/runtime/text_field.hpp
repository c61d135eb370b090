#pragma once

#include "platform/runtime/node.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace plectaro::runtime {

// A font a text is laid out in, in stage units.
struct TextFont {
    double size = 24;
    bool bold = false;
    bool operator==(const TextFont&) const = default;
};

// The fonts an app lays out before its first frame shows, so that a platform can load them
// while it opens its window: those its start measures text fields in, and those the first
// screen's looks draw (measured too, and drawn at the window's scale).
struct OpeningFonts {
    std::vector<TextFont> measured;
    std::vector<TextFont> drawn;
};

// Measures text for auto-sizing; the desktop plugs in Pango, the default is an estimate.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual Point measure(const std::string& text, double fontSize, bool bold) const = 0;
};

class TextField : public Node {
public:
    enum class Align { Left, Center, Right };
    // None keeps the box; Left grows from the left edge, Center keeps the box's centre.
    // Shrink keeps the box's place and width and the lines as written, and lowers the font
    // size from the one set when the mode was chosen until the widest line fits that width;
    // the box's height follows the text, so callers can centre it. It is for texts whose
    // words must stand as written in every language (never below kSmallestShrink of that
    // size, where they would stop being readable).
    enum class AutoSize { None, Left, Center, Shrink };
    static constexpr double kSmallestShrink = 0.5;

    explicit TextField(std::string name = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);

    std::uint32_t color = 0x000000;
    Align align = Align::Left;
    double fontSize = 24;
    bool bold = false;

    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize mode);

private:
    void fit();
    void shrinkToWidth(const TextMetrics& metrics);

    std::string text_;
    AutoSize autoSize_ = AutoSize::None;
    double writtenSize_ = 0;
};

} // namespace plectaro::runtime
