/*
 * Draws the guitar neck, the open-string strip, the marks on the note buttons and the capo parts
 * for both guitars and both hands. A Finish supplies colours and string widths, a Hand mirrors
 * positions, and the drawing functions combine them into looks. The two public functions build
 * their looks on first use, keep them in static storage and afterwards just pick one, so the
 * drawing runs once and callers share the result.
 */
#include "artwork/neck_art.hpp"

#include "artwork/neck_geometry.hpp"
#include "model/language.hpp"
#include "model/note_names.hpp"
#include "model/tuning_catalogue.hpp"

#include <algorithm>
#include <cstddef>
#include <string>

namespace plectaro::artwork {

namespace {

using runtime::Look;
using runtime::Shape;

// What tells the two guitars apart at a glance: a dark rosewood board with nickel strings
// and green touch marks on the electric, a light maple board with bronze strings and
// amber marks on the acoustic.
struct Finish {
    // Both finishes fill these fields by position. A field added or moved here needs the same
    // change in both lists, and two swapped colours would still compile.
    std::uint32_t boardTop, boardBottom, binding, fretWire, inlay, nut, fretNumber;
    std::uint32_t plainString, woundString;
    std::array<double, kStringCount> stringWidths; // lowest string first
    std::uint32_t touch, touchEdge, fading, highlight, unison;
    std::uint32_t stripTop, stripBottom, peg, stripNote;
    std::uint32_t capo, capoPad, badge, badgeEdge, arrow;
    std::uint32_t unisonEdge; // of the other brightness than `unison`
};

// unison is white with a near-black edge here; the acoustic finish turns that round, dark blue
// with a white edge.
constexpr Finish kElectricFinish{
    0x3B2318, 0x241309, 0xF1E6CF, 0xC7CCD4, 0xEEEAE0,
    0x1C1C1C, 0x8A94A6, 0xDDE2E8, 0xB8BEC6, {4.2, 3.6, 3.0, 2.4, 1.7, 1.2},
    0x00FF33, 0x0B3D18, 0x5FAF74, 0xFF3DB8, 0xFFFFFF,
    0x1A1C22, 0x0B0C10, 0xC7CCD4, 0x00FF33, 0x2B2B2B,
    0x5A5A5A, 0x2A9D8F, 0xF6EEDC, 0xF6EEDC, 0x0B0C10};

constexpr Finish kAcousticFinish{
    0xF2DCAB, 0xE0BE82, 0x5A3A22, 0xA9A397, 0x2A2A2A,
    0xF7F1E3, 0x5A3A22, 0xD9A86A, 0xB07A3C, {4.4, 3.8, 3.2, 2.6, 1.8, 1.3},
    0xFF9A1F, 0x6B3A00, 0xE8B27A, 0x1F9E89, 0x0B2E59,
    0x6A3E22, 0x3E2312, 0xF2C96B, 0xFFFF00, 0x3A3A3A,
    0x7A4A2A, 0xD9A441, 0x1B1B1B, 0x1B1B1B, 0xFFFFFF};

const Finish& finishOf(bool electric) {
    return electric ? kElectricFinish : kAcousticFinish;
}

std::shared_ptr<Look> emptyLook(double w, double h) {
    auto look = std::make_shared<Look>();
    look->width = w;
    look->height = h;
    return look;
}

// Mirroring a look moves its shapes, never its writing: the fret numbers read the same way
// on both hands.
struct Hand {
    bool left;
    double width; // of the content the look covers

    double x(double at) const { return left ? width - at : at; }
    // The left edge of a box that starts at `at` and is `w` wide.
    double x(double at, double w) const { return left ? width - at - w : at; }
};

LookPtr fingerboardLook(const Finish& f, bool leftHanded) {
    using namespace neck;
    // The layout is written for right-handed players; hand turns it over for the left.
    const Hand hand{leftHanded, kContentWidth};
    auto look = emptyLook(kContentWidth, kContentHeight);
    auto& s = look->shapes;
    const double boardHeight = kLastFretY - kNutY + 16;
    s.push_back(gradientRect(hand.x(kBoardX, kBoardWidth), kNutY, kBoardWidth, boardHeight,
                             f.boardTop, f.boardBottom));
    s.push_back(rect(hand.x(kBoardX - 3, 3), kNutY, 3, boardHeight, f.binding));
    s.push_back(rect(hand.x(kMarginX, 3), kNutY, 3, boardHeight, f.binding));
    s.push_back(
        rect(hand.x(kBoardX - 3, kBoardWidth + 6), kNutTop, kBoardWidth + 6, kNutHeight, f.nut, 3));
    for (int fret = 1; fret <= kFretsPerString; ++fret) {
        const double y = fretWireY(fret);
        s.push_back(line(hand.x(kBoardX), y, hand.x(kMarginX), y, f.fretWire, 4));
    }
    for (int fret : kInlayFrets) {
        const double centre = (fretWireY(fret - 1) + fretWireY(fret)) / 2;
        const double d = 18;
        auto inlay = [&](double centreX) {
            s.push_back(ellipse(hand.x(centreX - d / 2, d), centre - d / 2, d, d, f.inlay));
        };
        if (fret == kDoubleInlayFret) {
            // The two dots lie between strings 1 and 2 and between strings 3 and 4, counted from
            // 0.
            inlay(stringCentreX(1) + kStringPitch / 2);
            inlay(stringCentreX(3) + kStringPitch / 2);
        } else {
            inlay(kBoardX + kBoardWidth / 2);
        }
        // onNeck gets the hand itself, so the box must not go through hand.x again.
        const Box number = onNeck(fretNumberBox(fret), leftHanded);
        s.push_back(text(number.x, number.y, number.w, number.h, std::to_string(fret), 18,
                         f.fretNumber, true));
    }
    for (int string = 0; string < kStringCount; ++string) {
        const double x = hand.x(stringCentreX(string));
        const auto i = static_cast<std::size_t>(string);
        // The three low strings are wound and read darker.
        s.push_back(line(x, kNutTop, x, kContentHeight, string < 3 ? f.woundString : f.plainString,
                         f.stringWidths[i]));
    }
    return look;
}

NoteButtonLooks noteButtonLooks(const Finish& f, double w, double h) {
    // The mark is a circle limited by the button's height: 40 at most, 24 on a button 30 high. h
    // has to exceed 6, and the circle is centred in the box.
    const double d = std::min(40.0, h - 6);
    const double x = (w - d) / 2;
    const double y = (h - d) / 2;
    NoteButtonLooks looks;
    looks.touched = makeLook(w, h, {outlined(ellipse(x, y, d, d, f.touch), f.touchEdge, 3)});
    const double small = d * 0.6;
    looks.fading =
        makeLook(w, h, {ellipse((w - small) / 2, (h - small) / 2, small, small, f.fading)});
    Shape ring = outlined(ellipse(x, y, d, d, f.highlight), f.touchEdge, 2);
    ring.fill.color.alpha = 0.85;
    looks.highlighted = makeLook(w, h, {ring});
    // Drawn over the same-note mark of a place that sounds the touched pitch itself: a ring
    // round the mark and a core in it, so a unison reads apart from an octave. The ring has
    // an edge of the other brightness, so it reads on the board and on the darker strip.
    const double outer = std::min(d + 8, std::min(w, h) - 1);
    auto ringOf = [&](std::uint32_t colour, double width) {
        Shape r = outlined(ellipse((w - outer) / 2, (h - outer) / 2, outer, outer, colour), colour,
                           width);
        r.fill.none = true;
        return r;
    };
    const double core = d * 0.36;
    // The wider ring goes underneath, so with 7 against 4 an edge of 1.5 shows on both sides of
    // the upper ring.
    looks.unison = makeLook(w, h,
                            {ringOf(f.unisonEdge, 7), ringOf(f.unison, 4),
                             ellipse((w - core) / 2, (h - core) / 2, core, core, f.unison)});
    return looks;
}

// Bar and pad overlap from 4 to 8, so the board cannot show between them.
LookPtr capoBarLook(const Finish& f) {
    using namespace neck;
    return makeLook(kBoardWidth + 12, 22,
                    {rect(0, 4, kBoardWidth + 12, 14, f.capoPad, 6),
                     rect(0, 0, kBoardWidth + 12, 8, f.capo, 4)});
}

LookPtr badgeLook(const Finish& f) {
    const double s = neck::kBadgeSize;
    return makeLook(s, s,
                    {outlined(rect(0, 0, s, s, f.badge, 12), f.badgeEdge, 2),
                     text(0, 2, s, 22, "CAPO", 12, f.badgeEdge, true)});
}

LookPtr arrowLook(const Finish& f, bool up) {
    const double w = 28;
    const double h = 18;
    return up ? makeLook(w, h, {polygon({{0, h}, {w / 2, 0}, {w, h}}, f.arrow)})
              : makeLook(w, h, {polygon({{0, 0}, {w, 0}, {w / 2, h}}, f.arrow)});
}

GuitarArt makeGuitarArt(bool electric) {
    const Finish& f = finishOf(electric);
    GuitarArt art;
    art.fingerboard = fingerboardLook(f, false);
    art.leftHandedFingerboard = fingerboardLook(f, true);
    for (int fret = 1; fret <= kFretsPerString; ++fret) {
        // One set of looks serves a fret on all strings, so the box is measured on string 0; this
        // rests on the fret's buttons being equal in size across the strings.
        const neck::Box box = neck::fretButtonBox(fretIdAt(0, fret));
        art.frets[static_cast<std::size_t>(fret - 1)] = noteButtonLooks(f, box.w, box.h);
    }
    const neck::Box lane = strip::stringButtonBox(0);
    art.openStrings = noteButtonLooks(f, lane.w, lane.h);
    art.capoBar = capoBarLook(f);
    art.capoBadge = badgeLook(f);
    art.capoArrowUp = arrowLook(f, true);
    art.capoArrowDown = arrowLook(f, false);
    return art;
}

LookPtr makeStripLook(int modeId, bool electric, std::string_view letterOfB, bool leftHanded) {
    using namespace strip;
    const Finish& f = finishOf(electric);
    const Hand hand{leftHanded, kContentWidth};
    auto look = emptyLook(kContentWidth, kContentHeight);
    auto& s = look->shapes;
    s.push_back(gradientRect(0, 0, kContentWidth, kContentHeight, f.stripTop, f.stripBottom, 14));
    for (int string = 0; string < kStringCount; ++string) {
        // Middle of the lane: half a lane width in for string 0, one and a half for string 1, then
        // mirrored for the left hand.
        const double centre = hand.x(kLaneWidth * (string + 0.5));
        const auto i = static_cast<std::size_t>(string);
        s.push_back(ellipse(centre - 9, 10, 18, 18, f.peg));
        s.push_back(line(centre, 28, centre, kContentHeight - 44,
                         string < 3 ? f.woundString : f.plainString, f.stringWidths[i]));
        // A string without a pitch keeps its peg and line but gets no letter.
        if (auto pitch = openStringPitch(modeId, string)) {
            const int pc = pitchClass(*pitch);
            const std::string_view letter =
                pc == pitch_class::B ? letterOfB : noteNames(pc, kEnglish).letter;
            s.push_back(text(centre - kLaneWidth / 2, kContentHeight - 40, kLaneWidth, 32, letter,
                             20, f.stripNote, true));
        }
    }
    return look;
}

} // namespace

// Both sets are built on the first call, whichever guitar is asked for, and live until the program
// ends, so the reference can be kept.
const GuitarArt& guitarArt(bool electric) {
    static const GuitarArt electricArt = makeGuitarArt(true);
    static const GuitarArt acousticArt = makeGuitarArt(false);
    return electric ? electricArt : acousticArt;
}

LookPtr openStringStripLook(int modeId, bool electric, std::string_view lang, bool leftHanded) {
    // Only B's letter differs between languages, so two sets of strips per hand serve all
    // twelve.
    constexpr std::array<std::string_view, 2> kLettersOfB{"B", "H"};
    // Built whole on the first call, before modeId is checked. The indexes are hand, letter of B,
    // guitar and mode, with 1 for left, H and electric.
    static const auto looks = [&kLettersOfB] {
        std::array<std::array<std::array<std::array<LookPtr, kModeCount>, 2>, 2>, 2> all;
        for (std::size_t hand = 0; hand < 2; ++hand) {
            for (std::size_t b = 0; b < kLettersOfB.size(); ++b) {
                for (int mode = 1; mode <= kModeCount; ++mode) {
                    const auto i = static_cast<std::size_t>(mode - 1);
                    all[hand][b][0][i] = makeStripLook(mode, false, kLettersOfB[b], hand == 1);
                    all[hand][b][1][i] = makeStripLook(mode, true, kLettersOfB[b], hand == 1);
                }
            }
        }
        return all;
    }();
    // Has to come before the lookup: a modeId of 0 would become an index far outside the array.
    // Callers get null for an unknown mode.
    if (!isMode(modeId)) {
        return nullptr;
    }
    const std::string_view letter = noteNames(pitch_class::B, lang).letter;
    // Letters other than H fall back to the B set. A left-handed electric strip in mode 3 with H
    // is looks[1][1][1][2].
    const std::size_t b = letter == kLettersOfB[1] ? 1 : 0;
    return looks[leftHanded ? 1 : 0][b][electric ? 1 : 0][static_cast<std::size_t>(modeId - 1)];
}

} // namespace plectaro::artwork
