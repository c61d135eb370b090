#include "artwork/caption_fit.hpp"

#include "artwork/text_fit.hpp"
#include "artwork/text_wrap.hpp"

#include <algorithm>
#include <array>

namespace plectaro::artwork {

namespace {

// Sizes are tried in steps this fine, from the family's size down.
constexpr double kSizeStep = 0.5;
constexpr int kMostLines = 2;

struct Shape {
    int lines = 0;
    double widestEms = 0;
    double narrowestEms = 0;
};

// A line broken afresh must carry a word of its own, not a lone sign such as "<".
constexpr double kShortestNewLineEms = 1.5;

Shape shapeOf(std::string_view text) {
    Shape s;
    s.narrowestEms = estimatedEms(text);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const double ems = estimatedEms(text.substr(start, end - start));
        ++s.lines;
        s.widestEms = std::max(s.widestEms, ems);
        s.narrowestEms = std::min(s.narrowestEms, ems);
        start = end + 1;
    }
    return s;
}

std::string joined(std::string_view caption) {
    std::string out(caption);
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

} // namespace

FittedCaption fitCaption(std::string_view caption, double width, double height, double familySize,
                         double widthFactor) {
    const double room = width / widthFactor;
    const std::string oneLine = joined(caption);
    const double smallest = familySize * kSmallestCaptionShare;
    // Two lines at any size down to the smallest first; a third line only for the words that
    // two lines cannot hold even then.
    for (int mostLines = kMostLines; mostLines <= kMostLines + 1; ++mostLines) {
        for (double size = familySize; size >= smallest - 1e-9; size -= kSizeStep) {
            const std::array<std::string, 3> tries{std::string(caption), oneLine,
                                                   wrapText(oneLine, room, size)};
            for (std::size_t t = 0; t < tries.size(); ++t) {
                const std::string& text = tries[t];
                const Shape s = shapeOf(text);
                const bool brokenAfresh = t == 2 && s.lines > 1;
                const bool fits = s.lines <= mostLines && s.widestEms * size <= room &&
                                  s.lines * size * kCaptionLineSpacing <= height &&
                                  (!brokenAfresh || s.narrowestEms >= kShortestNewLineEms);
                if (fits) {
                    return {text, size};
                }
            }
        }
    }
    return {wrapText(oneLine, room, smallest), smallest};
}

} // namespace plectaro::artwork
