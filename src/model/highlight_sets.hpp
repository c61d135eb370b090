#pragma once

#include "model/fret_buttons.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <span>

namespace plectaro {

// Every fret and open string whose standard-tuning note is of one pitch class. Same-note
// highlighting always uses these sets, whatever the current mode.
struct HighlightSet {
    // A 22-fret string meets a pitch class at most twice.
    static constexpr std::size_t kFretCapacity = kStringCount * 2;

    int pitchClass = 0;
    std::array<int, kFretCapacity> fretStorage{};
    std::size_t fretCount = 0;
    std::array<int, kStringCount> stringStorage{};
    std::size_t stringCount = 0;

    constexpr std::span<const int> fretIds() const { return {fretStorage.data(), fretCount}; }
    constexpr std::span<const int> openStringIds() const {
        return {stringStorage.data(), stringCount};
    }
};

namespace detail {

constexpr std::array<HighlightSet, kPitchClassCount> makeHighlightSets() {
    std::array<HighlightSet, kPitchClassCount> sets{};
    for (int c = 0; c < kPitchClassCount; ++c) {
        sets[static_cast<std::size_t>(c)].pitchClass = c;
    }
    for (int id = 0; id < kFretButtonCount; ++id) {
        HighlightSet& set = sets[static_cast<std::size_t>(standardPitchClassOfFret(id))];
        set.fretStorage[set.fretCount++] = id;
    }
    for (int id = 0; id < kStringCount; ++id) {
        HighlightSet& set = sets[static_cast<std::size_t>(standardPitchClassOfString(id))];
        set.stringStorage[set.stringCount++] = id;
    }
    return sets;
}

} // namespace detail

// Indexed by pitch class, C = 0.
inline constexpr std::array<HighlightSet, kPitchClassCount> kHighlightSets =
    detail::makeHighlightSets();

constexpr const HighlightSet& highlightSet(int pitchClass) {
    assert(pitchClass >= 0 && pitchClass < kPitchClassCount);
    return kHighlightSets[static_cast<std::size_t>(pitchClass)];
}

constexpr const HighlightSet& highlightSetOfFret(int fretId) {
    return highlightSet(standardPitchClassOfFret(fretId));
}

constexpr const HighlightSet& highlightSetOfString(int stringId) {
    return highlightSet(standardPitchClassOfString(stringId));
}

// A fret that resetting a pitch class leaves as it is in one mode.
struct ResetException {
    int modeId;
    int pitchClass;
    int fretId;
};

// Resetting F# in E4d and E5d has always left string 2, fret 4 as it was. Keeping that as
// data keeps the highlighting code free of one-off branches.
inline constexpr std::array<ResetException, 2> kResetExceptions{{
    {modes::E4d, pitch_class::Fsh, fretIdAt(2, 4)},
    {modes::E5d, pitch_class::Fsh, fretIdAt(2, 4)},
}};

constexpr bool resetSparesFret(int modeId, int pitchClass, int fretId) {
    for (const ResetException& exception : kResetExceptions) {
        if (exception.modeId == modeId && exception.pitchClass == pitchClass &&
            exception.fretId == fretId) {
            return true;
        }
    }
    return false;
}

} // namespace plectaro
