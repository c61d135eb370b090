#pragma once

#include "model/fretboard_layout.hpp"
#include "model/pitch.hpp"
#include "model/tunings.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plectaro {

// The values stored in GuitarFretMode, as the rows of kTunings give them out. A capo
// family's base is followed directly by its capo variants a..d (capo at frets 1..4); taking
// the capo off relies on that grouping.
namespace modes {
inline constexpr int E1 = 1, E2 = 2, E3 = 3;
inline constexpr int E4 = 4, E4a = 5, E4b = 6, E4c = 7, E4d = 8;
inline constexpr int E5 = 9, E5a = 10, E5b = 11, E5c = 12, E5d = 13;
inline constexpr int E6 = 14, E7 = 15, E8 = 16, E9 = 17, E10 = 18;
inline constexpr int E11 = 19, E11a = 20, E11b = 21, E11c = 22, E11d = 23;
inline constexpr int E12 = 24;
inline constexpr int E13 = 25, E13a = 26, E13b = 27, E13c = 28, E13d = 29;
inline constexpr int E14 = 30, E14a = 31, E14b = 32, E14c = 33, E14d = 34;
inline constexpr int E15 = 35;
} // namespace modes

// The catalogue's modes, one per tuning and one per capo position of a capo family.
constexpr int countModes() {
    int count = 0;
    for (const Tuning& tuning : kTunings) {
        count += tuning.isCapoFamily() ? 1 + kCapoPositionCount : 1;
    }
    return count;
}

inline constexpr int kModeCount = countModes();

struct TuningMode {
    int modeId;
    std::string_view constantName;
    std::string_view labelField; // the AppState field that holds `label`
    std::string_view label;      // runs of spaces belong to the text
    std::string_view openMode;   // "no" for standard tuning only
    int family;                  // the uncapoed mode of the same tuning
    int capoPosition;            // 0 for a base mode
    StringPitches openPitches;
    // Frets count from the uncapoed strings: a capo raises the open strings only.
    StringPitches frettedBases;
    std::string_view modeSetter; // empty for capo variants, which have no setter
    std::string_view neckSuffix;
    std::string_view stringsSuffix;
    const Tuning* tuning;
};

constexpr std::array<TuningMode, kModeCount> makeTuningModes() {
    std::array<TuningMode, kModeCount> all{};
    int next = 1;
    for (const Tuning& t : kTunings) {
        const int base = next;
        all[static_cast<std::size_t>(next - 1)] = {
            next, t.constantName, t.labelField,  t.label,           t.openMode,   base,
            0,    t.openPitches,  t.openPitches, t.menu.modeSetter, t.neckSuffix, t.stringsSuffix,
            &t};
        ++next;
        if (!t.isCapoFamily()) {
            continue;
        }
        for (int position = 1; position <= kCapoPositionCount; ++position) {
            const CapoVariant& v = t.capoVariants[static_cast<std::size_t>(position - 1)];
            StringPitches raised = t.openPitches;
            for (PitchIndex& pitch : raised) {
                pitch += position;
            }
            all[static_cast<std::size_t>(next - 1)] = {next,
                                                       v.constantName,
                                                       v.labelField,
                                                       v.label,
                                                       t.openMode,
                                                       base,
                                                       position,
                                                       raised,
                                                       t.openPitches,
                                                       std::string_view{},
                                                       v.neckSuffix,
                                                       v.stringsSuffix,
                                                       &t};
            ++next;
        }
    }
    return all;
}

// Indexed by modeId - 1.
inline constexpr std::array<TuningMode, kModeCount> kTuningModes = makeTuningModes();

constexpr bool isMode(int modeId) {
    return modeId >= 1 && modeId <= kModeCount;
}

// The record of a catalogue mode; `modeId` must pass isMode.
constexpr const TuningMode& modeRecord(int modeId) {
    assert(isMode(modeId));
    return kTuningModes[static_cast<std::size_t>(modeId - 1)];
}

// nullptr outside 1..35.
constexpr const TuningMode* findMode(int modeId) {
    return isMode(modeId) ? &modeRecord(modeId) : nullptr;
}

constexpr const TuningMode* findModeByConstantName(std::string_view constantName) {
    for (const TuningMode& mode : kTuningModes) {
        if (mode.constantName == constantName) {
            return &mode;
        }
    }
    return nullptr;
}

constexpr const TuningMode* findModeBySetter(std::string_view modeSetter) {
    for (const TuningMode& mode : kTuningModes) {
        if (!modeSetter.empty() && mode.modeSetter == modeSetter) {
            return &mode;
        }
    }
    return nullptr;
}

// The note of fret button `fretId` (0..131); nothing for an unknown mode or id.
constexpr std::optional<PitchIndex> fretPitch(int modeId, int fretId) {
    if (!isMode(modeId) || !isFretId(fretId)) {
        return std::nullopt;
    }
    return modeRecord(modeId).frettedBases[static_cast<std::size_t>(stringOfFret(fretId))] +
           fretNumberOf(fretId);
}

// The note of open string `stringId` (0..5); nothing for an unknown mode or id.
constexpr std::optional<PitchIndex> openStringPitch(int modeId, int stringId) {
    if (!isMode(modeId) || !isOpenStringId(stringId)) {
        return std::nullopt;
    }
    return modeRecord(modeId).openPitches[static_cast<std::size_t>(stringId)];
}

} // namespace plectaro
