#pragma once

#include "model/fretboard_layout.hpp"

#include <array>
#include <cstddef>

// Where things sit on a neck and on an open-string strip, in the content's own units. The
// neck stands upright, nut at the top, lowest string on the left (on the right for the
// left-handed neck, which mirrors every box); frets follow the
// twelfth-root-of-two rule so the learner sees a real neck, short frets high up.
namespace plectaro::artwork::neck {

inline constexpr double kContentWidth = 376;
inline constexpr double kContentHeight = 2000;

inline constexpr double kBoardX = 16;
inline constexpr double kStringPitch = 50; // also the width of a fret button
inline constexpr double kBoardWidth = kStringPitch * kStringCount;
// The margin right of the board carries the fret numbers and the capo badge.
inline constexpr double kMarginX = kBoardX + kBoardWidth;

inline constexpr double kNutTop = 20;
inline constexpr double kNutHeight = 20;
inline constexpr double kNutY = kNutTop + kNutHeight; // the nut's playing edge
inline constexpr double kLastFretY = 1960;

// 2^(-1/12): each fret is this much closer to the bridge than the one before.
inline constexpr double kSemitoneRatio = 0.94387431268169349664;

constexpr double remainingLength(int fret) {
    double remaining = 1.0;
    for (int i = 0; i < fret; ++i) {
        remaining *= kSemitoneRatio;
    }
    return remaining;
}

// The scale length that puts fret 22 at kLastFretY: d(n) = L (1 - 2^(-n/12)).
inline constexpr double kScaleLength =
    (kLastFretY - kNutY) / (1.0 - remainingLength(kFretsPerString));

// The y of fret wire `fret` (0 is the nut's edge).
constexpr double fretWireY(int fret) {
    return kNutY + kScaleLength * (1.0 - remainingLength(fret));
}

constexpr double stringCentreX(int string) {
    return kBoardX + kStringPitch * (string + 0.5);
}

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// A fret button fills its string's lane between fret wires fret - 1 and fret.
constexpr Box fretButtonBox(int fretId) {
    const int fret = fretNumberOf(fretId);
    const double top = fretWireY(fret - 1);
    return {kBoardX + kStringPitch * stringOfFret(fretId), top, kStringPitch,
            fretWireY(fret) - top};
}

// A left-handed neck is the right-handed one seen in a mirror: every piece keeps its height
// and its row, and stands as far from the right edge as it stood from the left.
constexpr Box mirrored(const Box& box, double contentWidth) {
    return {contentWidth - box.x - box.w, box.y, box.w, box.h};
}

constexpr Box onNeck(const Box& box, bool leftHanded) {
    return leftHanded ? mirrored(box, kContentWidth) : box;
}

inline constexpr std::array<int, 9> kInlayFrets{3, 5, 7, 9, 12, 15, 17, 19, 21};
inline constexpr int kDoubleInlayFret = 12;

// The fret numbers stand in the margin, centred beside their inlay frets.
inline constexpr double kFretNumberX = kMarginX + 6;
inline constexpr double kFretNumberWidth = 50;
inline constexpr double kFretNumberHeight = 28;
constexpr bool hasFretNumber(int fret) {
    for (int inlay : kInlayFrets) {
        if (inlay == fret) {
            return true;
        }
    }
    return false;
}
constexpr Box fretNumberBox(int fret) {
    const double centre = (fretWireY(fret - 1) + fretWireY(fret)) / 2;
    return {kFretNumberX, centre - kFretNumberHeight / 2, kFretNumberWidth, kFretNumberHeight};
}

// The capo badge sits in the margin beside the fret the capo holds; where that fret carries
// a number, the badge moves up above it, so every fret number stays readable.
inline constexpr double kBadgeSize = 52;
inline constexpr double kBadgeGap = 2;
constexpr Box capoBadgeBox(int capoFret) {
    const double centre = (fretWireY(capoFret - 1) + fretWireY(capoFret)) / 2;
    const double top = hasFretNumber(capoFret) ? fretNumberBox(capoFret).y - kBadgeGap - kBadgeSize
                                               : centre - kBadgeSize / 2;
    return {kMarginX + 4, top, kBadgeSize, kBadgeSize};
}

static_assert(fretWireY(kFretsPerString) > kLastFretY - 0.01 &&
              fretWireY(kFretsPerString) < kLastFretY + 0.01);
// The octave fret halves the string.
static_assert(fretWireY(12) - kNutY > kScaleLength / 2 - 0.01 &&
              fretWireY(12) - kNutY < kScaleLength / 2 + 0.01);

} // namespace plectaro::artwork::neck

namespace plectaro::artwork::strip {

// The open-string strip: six string lanes side by side, lowest on the left, like the
// strings seen from the headstock.
inline constexpr double kContentWidth = 224;
inline constexpr double kContentHeight = 200;
inline constexpr double kLaneWidth = kContentWidth / kStringCount;

constexpr neck::Box stringButtonBox(int string) {
    return {kLaneWidth * string, 0, kLaneWidth, kContentHeight};
}

constexpr neck::Box onStrip(const neck::Box& box, bool leftHanded) {
    return leftHanded ? neck::mirrored(box, kContentWidth) : box;
}

} // namespace plectaro::artwork::strip
