#include "platform/runtime/text_field.hpp"

#include "platform/runtime/stage.hpp"

#include <algorithm>

namespace plectaro::runtime {

namespace {

// Without a real font: about half an em per byte of UTF-8 is close enough for layout tests.
class EstimatedMetrics : public TextMetrics {
public:
    Point measure(const std::string& text, double fontSize, bool bold) const override {
        double longest = 0;
        int lines = 1;
        double current = 0;
        for (unsigned char ch : text) {
            if (ch == '\n') {
                longest = std::max(longest, current);
                current = 0;
                ++lines;
            } else if ((ch & 0xC0) != 0x80) {
                current += fontSize * (ch < 0x80 ? (bold ? 0.6 : 0.55) : 1.0);
            }
        }
        longest = std::max(longest, current);
        return {longest + 4, lines * fontSize * 1.25 + 4};
    }
};

const TextMetrics& metricsFor(Stage* stage) {
    static const EstimatedMetrics estimate;
    if (stage != nullptr && stage->textMetrics() != nullptr) {
        return *stage->textMetrics();
    }
    return estimate;
}

} // namespace

TextField::TextField(std::string fieldName) : Node(std::move(fieldName)) {
    // Captions sit on top of buttons and must not swallow their touches.
    mouseEnabled = false;
}

void TextField::setText(std::string newText) {
    text_ = std::move(newText);
    fit();
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize_ = mode;
    fit();
}

void TextField::fit() {
    if (autoSize_ == AutoSize::None) {
        return;
    }
    Point size = metricsFor(stage()).measure(text_, fontSize, bold);
    if (autoSize_ == AutoSize::Center) {
        x += (width - size.x) / 2;
    }
    width = size.x;
    height = size.y;
}

} // namespace plectaro::runtime
