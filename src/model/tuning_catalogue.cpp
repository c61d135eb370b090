#include "model/tuning_catalogue.hpp"

// The catalogue is typed in by hand, so its internal consistency is proven at compile time.
namespace plectaro {

namespace {

constexpr const TuningMode& familyOf(const TuningMode& mode) {
    return modeRecord(mode.family);
}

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
        if (family.capoPosition != 0 || family.family != family.modeId) {
            return false;
        }
    }
    return true;
}

// A variant's id is its family's plus the capo position, so each family is one block.
constexpr bool variantsFollowTheirBase() {
    for (const TuningMode& mode : kTuningModes) {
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
        if (base.capoPosition == 0 && members != 1 && members != 5) {
            return false;
        }
    }
    return true;
}

constexpr bool pitchesFollowTheCapo() {
    for (const TuningMode& mode : kTuningModes) {
        for (std::size_t s = 0; s < mode.openPitches.size(); ++s) {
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
        if (needsSetter == mode.modeSetter.empty() ||
            (needsSetter && findModeBySetter(mode.modeSetter)->modeId != mode.modeId)) {
            return false;
        }
    }
    return true;
}

static_assert(idsRunInOrder(), "modes must sit at index modeId - 1, ids 1..35 once each");
static_assert(familiesAreBaseModes());
static_assert(variantsFollowTheirBase());
static_assert(familiesAreWholeOrSingle(), "a capo family has a base and four variants");
static_assert(pitchesFollowTheCapo());
static_assert(pitchesStayOnTheNeck(), "open strings 8..45, frets 9..63");
static_assert(namesFollowTheFamily());
static_assert(openModeAndSettersFit());

} // namespace

} // namespace plectaro
