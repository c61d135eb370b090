#pragma once

#include <algorithm>
#include <string_view>

namespace plectaro::artwork {

// A rough width of a text in ems: wide for CJK, narrower for Latin, Cyrillic and
// Devanagari. Enough to pick a font size that keeps a caption inside its box.
constexpr double estimatedEms(std::string_view text) {
    double ems = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three-byte sequences from U+2E80 on are CJK; earlier ones (Devanagari, arrows)
        // and two-byte ones are letter-wide.
        bool cjk =
            length == 3 && (lead > 0xE2 || (lead == 0xE2 && i + 1 < text.size() &&
                                            static_cast<unsigned char>(text[i + 1]) >= 0xBA));
        ems += lead < 0x80 ? 0.58 : cjk ? 1.0 : 0.62;
        i += length;
    }
    return ems;
}

// The largest size up to `maxSize` at which the text fits `width` stage units.
constexpr double fittedFontSize(std::string_view text, double width, double maxSize) {
    double ems = estimatedEms(text);
    return ems <= 0 ? maxSize : std::min(maxSize, width / ems);
}

} // namespace plectaro::artwork
