/*
 * Picks the neck and open-string geometry for a device from one ordered table. Each row pairs a
 * matching rule with values for both guitars, split by edition, and an edition may be absent.
 * paneGeometry starts from the design row, walks the whole table and lets each matching row that
 * has values replace the result, so the last match wins. The table is built and checked at compile
 * time, so a row whose panes leave the permitted area stops the build.
 */
#include "guitars/pane_layout.hpp"

#include "artwork/fretboard_screen_geometry.hpp"

#include <array>
#include <optional>

namespace plectaro {

namespace {

// The rule decides which of a row's width and height are compared; those it does not use are
// written as 0 in the table.
enum class Match {
    IosHeight,    // rule 1 on iOS
    TabletHeight, // rule 1 elsewhere: 1024 or 2048 pixels high
    OtherHeight,  // rule 1 elsewhere: every other height
    ExactSize,    // rule 2, every platform
    Width,        // rule 2, every platform
};

// An empty edition makes a matching row pass over that edition, leaving what an earlier rule
// chose.
struct Editions {
    std::optional<PaneGeometry> free;
    std::optional<PaneGeometry> paid;
};

struct PaneLayoutRow {
    Match match;
    int width;
    int height;
    int alsoHeight; // a second height with the same values, 0 for none
    Editions electric;
    Editions acoustic;
};

constexpr Editions editions(PaneGeometry free, PaneGeometry paid) {
    return {free, paid};
}
constexpr Editions both(PaneGeometry g) {
    return {g, g};
}
constexpr Editions freeOnly(PaneGeometry g) {
    return {g, std::nullopt};
}
constexpr Editions paidOnly(PaneGeometry g) {
    return {std::nullopt, g};
}

// The acoustic's deeper top rim sits a little lower on the neck pane.
constexpr Editions lowered(const Editions& e) {
    auto lower = [](const std::optional<PaneGeometry>& g) -> std::optional<PaneGeometry> {
        if (!g) {
            return std::nullopt;
        }
        // The top moves down by 4 and the height shrinks by 4, so the bottom edge stays put: neckY
        // 99 with height 807 becomes 103 with 803, both ending at 906.
        return PaneGeometry{g->neckY + 4, g->neckHeight - 4, g->stringsY};
    };
    return {lower(e.free), lower(e.paid)};
}

// Takes only the electric values and derives the acoustic ones, so the two guitars stay in step.
constexpr PaneLayoutRow row(Match match, int width, int height, int alsoHeight, Editions electric) {
    return {match, width, height, alsoHeight, electric, lowered(electric)};
}

// clang-format off
constexpr std::array<PaneLayoutRow, 24> kPaneLayout{{
    row(Match::IosHeight,    0,  960, 0,    editions({80, 800, 700}, {0, 880, 700})),
    row(Match::IosHeight,    0, 1136, 0,    editions({99, 807, 704}, {0, 887, 704})),
    row(Match::IosHeight,    0, 1334, 0,    editions({96, 810, 704}, {0, 890, 704})),
    row(Match::IosHeight,    0, 2208, 0,    editions({92, 814, 706}, {0, 892, 706})),
    row(Match::IosHeight,    0, 1024, 2048, editions({60, 826, 700}, {0, 886, 700})),
    row(Match::IosHeight,    0, 2732, 0,    editions({56, 830, 702}, {0, 886, 702})),
    row(Match::IosHeight,    0, 2224, 0,    editions({58, 828, 702}, {0, 886, 702})),
    row(Match::TabletHeight, 0, 1024, 2048, editions({60, 826, 700}, {0, 886, 700})),
    row(Match::OtherHeight,  0,    0, 0,    editions({90, 816, 704}, {0, 896, 704})),
    row(Match::ExactSize,  480,  854, 0,    editions({84, 810, 700}, {0, 894, 700})),
    row(Match::ExactSize,  480,  800, 0,    editions({80, 800, 696}, {0, 880, 696})),
    row(Match::ExactSize,  540,  960, 0,    editions({80, 806, 700}, {0, 886, 700})),
    row(Match::ExactSize,  720, 1280, 0,    editions({96, 810, 704}, {0, 896, 704})),
    row(Match::ExactSize,  768, 1280, 0,    freeOnly({64, 822, 700})),
    row(Match::ExactSize,  800, 1280, 0,    paidOnly({0, 880, 700})),
    row(Match::ExactSize, 1080, 1920, 0,    editions({98, 808, 704}, {0, 890, 704})),
    row(Match::ExactSize, 1080, 2160, 0,    editions({104, 802, 706}, {0, 900, 706})),
    row(Match::ExactSize, 1440, 2560, 0,    editions({98, 808, 704}, {0, 890, 704})),
    row(Match::ExactSize, 1600, 2560, 0,    editions({64, 822, 700}, {0, 886, 700})),
    row(Match::ExactSize, 1800, 2560, 0,    freeOnly({62, 824, 700})),
    row(Match::ExactSize, 1440, 2880, 0,    paidOnly({0, 900, 706})),
    row(Match::ExactSize, 1440, 2960, 0,    both({40, 866, 708})),
    row(Match::ExactSize, 1440, 3120, 0,    both({40, 866, 708})),
    row(Match::Width,     1125,    0, 0,    both({44, 862, 708})),
}};
// clang-format on

// The stage is designed at 640 x 1136.
constexpr const PaneLayoutRow& kDesignRow = kPaneLayout[1];

// An absent edition passes. The limits are inclusive, so a pane may end exactly at kPaneFloor.
constexpr bool fitsTheScreen(const std::optional<PaneGeometry>& g) {
    using namespace artwork::fretboard_screen;
    return !g || (g->neckY >= 0 && g->neckY + g->neckHeight <= kPaneFloor &&
                  g->stringsY >= kColumnFloor && g->stringsY + kStringsPaneHeight <= kPaneFloor);
}

constexpr bool everyRowFits() {
    for (const PaneLayoutRow& r : kPaneLayout) {
        for (const Editions* e : {&r.electric, &r.acoustic}) {
            if (!fitsTheScreen(e->free) || !fitsTheScreen(e->paid)) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyRowFits(), "a pane would cover the screen's own controls");

constexpr bool isTabletHeight(int height) {
    return height == 1024 || height == 2048;
}

bool matches(const PaneLayoutRow& r, const DeviceScreen& screen) {
    // The test against 0 keeps a row without a second height from matching a screen whose height
    // is 0.
    const bool height =
        screen.height == r.height || (r.alsoHeight != 0 && screen.height == r.alsoHeight);
    switch (r.match) {
    case Match::IosHeight:
        return screen.ios && height;
    case Match::TabletHeight:
        return !screen.ios && height;
    case Match::OtherHeight:
        // The row's own height plays no part. Off iOS, this rule and TabletHeight together cover
        // every height, so the design values can survive only on iOS.
        return !screen.ios && !isTabletHeight(screen.height);
    case Match::ExactSize:
        return screen.width == r.width && screen.height == r.height;
    case Match::Width:
        return screen.width == r.width;
    }
    return false;
}

const std::optional<PaneGeometry>& valuesOf(const PaneLayoutRow& r, bool acoustic, bool free) {
    const Editions& e = acoustic ? r.acoustic : r.electric;
    return free ? e.free : e.paid;
}

} // namespace

PaneGeometry paneGeometry(const DeviceScreen& screen, bool acoustic, bool freeEdition) {
    // The design row has values for both editions, so this dereference always finds one.
    PaneGeometry geometry = *valuesOf(kDesignRow, acoustic, freeEdition);
    // There is no early exit, since a later row must be able to override. For the electric at 768
    // x 1280 off iOS, the other-height row gives the free edition neckY 90 and the exact row then
    // makes it 64; the paid edition is absent from the exact row and keeps 0, 896 and 704.
    for (const PaneLayoutRow& r : kPaneLayout) {
        if (matches(r, screen)) {
            if (const auto& values = valuesOf(r, acoustic, freeEdition)) {
                geometry = *values;
            }
        }
    }
    return geometry;
}

} // namespace plectaro
