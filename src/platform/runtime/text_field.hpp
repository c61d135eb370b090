#pragma once

#include "platform/runtime/node.hpp"

#include <cstdint>
#include <string>

namespace plectaro::runtime {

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
    enum class AutoSize { None, Left, Center };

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

    std::string text_;
    AutoSize autoSize_ = AutoSize::None;
};

} // namespace plectaro::runtime
