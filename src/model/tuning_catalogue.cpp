/*
 * Checks the table of modes at compile time and adds no work to the running program. Each check
 * walks the rows and returns false at the first one that breaks its rule, and the static_asserts
 * at the end turn that into a build failure. The checks lean on each other: familyOf needs a valid
 * family id, which familiesAreBaseModes establishes, and modeRecord's indexing is right only if
 * idsRunInOrder holds.
 */
#include "model/tuning_catalogue.hpp"

// The catalogue is typed in by hand, so its internal consistency is proven at compile time.
namespace plectaro {

namespace {

constexpr const TuningMode& familyOf(const TuningMode& mode) {
    return modeRecord(mode.family);
}

// modeRecord finds a mode by position alone, so row 0 must hold id 1 and row 34 id 35; a shifted
// row would give another tuning's notes.
constexpr bool idsRunInOrder() {
    for (std::size_t i = 0; i < kTuningModes.size(); ++i) {
        if (kTuningModes[i].modeId != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}

constexpr bool familiesAreBaseModes() {
    for (const TuningMode& mode : kTuningModes) {
        if (!isMode(mode.family)) {
            return false;
        }
        const TuningMode& family = familyOf(mode);
        // A family must be its own family, so that one step through familyOf reaches the uncapoed
        // mode: E4c leads to E4, and E4 to itself.
        if (family.capoPosition != 0 || family.family != family.modeId) {
            return false;
        }
    }
    return true;
}

// A variant's id is its family's plus the capo position, so each family is one block.
constexpr bool variantsFollowTheirBase() {
    for (const TuningMode& mode : kTuningModes) {
        // E4c has family 4 and capo 3, hence id 7. The upper bound has to match
        // kCapoPositionCount.
        if (mode.capoPosition < 0 || mode.capoPosition > 4 ||
            mode.modeId != mode.family + mode.capoPosition) {
            return false;
        }
    }
    return true;
}

constexpr bool familiesAreWholeOrSingle() {
    for (const TuningMode& base : kTuningModes) {
        int members = 0;
        for (const TuningMode& mode : kTuningModes) {
            members += mode.family == base.modeId ? 1 : 0;
        }
        // No row names a capo variant as its family, so only base rows are tested: E1 counts 1, E4
        // counts 5 (ids 4 to 8).
        if (base.capoPosition == 0 && members != 1 && members != 5) {
            return false;
        }
    }
    return true;
}

constexpr bool pitchesFollowTheCapo() {
    for (const TuningMode& mode : kTuningModes) {
        for (std::size_t s = 0; s < mode.openPitches.size(); ++s) {
            // E4b has its capo at fret 2, so its lowest string sounds 12 + 2 = 14 when open, while
            // its frets still count from 12.
            if (mode.frettedBases[s] != familyOf(mode).openPitches[s] ||
                mode.openPitches[s] != mode.frettedBases[s] + mode.capoPosition) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool pitchesStayOnTheNeck() {
    for (const TuningMode& mode : kTuningModes) {
        for (std::size_t s = 0; s < mode.openPitches.size(); ++s) {
            const PitchIndex open = mode.openPitches[s];
            const PitchIndex base = mode.frettedBases[s];
            // The table reaches these limits exactly: E14's low string is 8 open and 9 at fret 1,
            // a capo at fret 4 lifts 41 to 45, and 41 plus 22 frets gives 63.
            if (open < 8 || open > 45 || base + 1 < 9 || base + kFretsPerString > 63) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool namesFollowTheFamily() {
    constexpr std::string_view kCapoSuffixes = "abcd";
    for (const TuningMode& mode : kTuningModes) {
        const std::string_view familyName = familyOf(mode).constantName;
        const std::string_view name = mode.constantName;
        if (mode.capoPosition == 0 ? name.size() < 2 || name[0] != 'E'
                                   : name.substr(0, name.size() - 1) != familyName ||
                                         name.back() != kCapoSuffixes[mode.capoPosition - 1]) {
            return false;
        }
        // The search returns the first match, so a different id means a duplicate name. It cannot
        // return nullptr here, since this row itself matches.
        if (mode.labelField.substr(0, 2) != "Gn" || mode.labelField.substr(2) != name ||
            findModeByConstantName(name)->modeId != mode.modeId) {
            return false;
        }
    }
    return true;
}

constexpr bool openModeAndSettersFit() {
    for (const TuningMode& mode : kTuningModes) {
        const bool standard = mode.modeId == modes::E1;
        if (mode.openMode != (standard ? "no" : "yes") || mode.label.empty()) {
            return false;
        }
        const bool needsSetter = mode.capoPosition == 0;
        // The first half rejects a base without a setter and a variant with one. Only then is the
        // setter looked up, so the search has a non-empty name that this row matches, and a
        // duplicate shows up as another row's id.
        if (needsSetter == mode.modeSetter.empty() ||
            (needsSetter && findModeBySetter(mode.modeSetter)->modeId != mode.modeId)) {
            return false;
        }
    }
    return true;
}

// The named ids that the code uses are the ids the rows give out.
struct NamedId {
    std::string_view constantName;
    int modeId;
};

// clang-format off
constexpr std::array<NamedId, 35> kNamedIds{{
    {"E1", modes::E1},
    {"E2", modes::E2},
    {"E3", modes::E3},
    {"E4", modes::E4},
    {"E4a", modes::E4a},
    {"E4b", modes::E4b},
    {"E4c", modes::E4c},
    {"E4d", modes::E4d},
    {"E5", modes::E5},
    {"E5a", modes::E5a},
    {"E5b", modes::E5b},
    {"E5c", modes::E5c},
    {"E5d", modes::E5d},
    {"E6", modes::E6},
    {"E7", modes::E7},
    {"E8", modes::E8},
    {"E9", modes::E9},
    {"E10", modes::E10},
    {"E11", modes::E11},
    {"E11a", modes::E11a},
    {"E11b", modes::E11b},
    {"E11c", modes::E11c},
    {"E11d", modes::E11d},
    {"E12", modes::E12},
    {"E13", modes::E13},
    {"E13a", modes::E13a},
    {"E13b", modes::E13b},
    {"E13c", modes::E13c},
    {"E13d", modes::E13d},
    {"E14", modes::E14},
    {"E14a", modes::E14a},
    {"E14b", modes::E14b},
    {"E14c", modes::E14c},
    {"E14d", modes::E14d},
    {"E15", modes::E15},
}};
// clang-format on

constexpr bool namedIdsMatchTheRows() {
    for (const NamedId& named : kNamedIds) {
        if (!isMode(named.modeId) || modeRecord(named.modeId).constantName != named.constantName) {
            return false;
        }
    }
    // Equal sizes catch a mode that was added to the rows but not to kNamedIds.
    return kNamedIds.size() == kTuningModes.size();
}

static_assert(idsRunInOrder(), "modes must sit at index modeId - 1, ids 1..35 once each");
static_assert(familiesAreBaseModes());
static_assert(variantsFollowTheirBase());
static_assert(familiesAreWholeOrSingle(), "a capo family has a base and four variants");
static_assert(pitchesFollowTheCapo());
static_assert(pitchesStayOnTheNeck(), "open strings 8..45, frets 9..63");
static_assert(namesFollowTheFamily());
static_assert(openModeAndSettersFit());
static_assert(namedIdsMatchTheRows(), "the names in `modes` must follow the rows");

} // namespace

} // namespace plectaro
