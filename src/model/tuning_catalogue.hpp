#pragma once

#include "model/fretboard_layout.hpp"
#include "model/pitch.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plectaro {

// The values stored in GuitarFretMode. A capo family's base is followed directly by its
// capo variants a..d (capo at frets 1..4); taking the capo off relies on that grouping.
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

inline constexpr int kModeCount = 35;

using StringPitches = std::array<PitchIndex, kStringCount>;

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
};

// Indexed by modeId - 1.
// clang-format off
inline constexpr std::array<TuningMode, kModeCount> kTuningModes{{
    {modes::E1, "E1", "GnE1", "Standard Tuning EADGBE", "no",
     modes::E1, 0, {17, 22, 27, 32, 36, 41}, {17, 22, 27, 32, 36, 41}, "GuitarE"},
    {modes::E2, "E2", "GnE2", "Open-D     (Corvell)      DADF#AD", "yes",
     modes::E2, 0, {15, 22, 27, 31, 34, 39}, {15, 22, 27, 31, 34, 39}, "GuitarEopenD"},
    {modes::E3, "E3", "GnE3", "Open-G     (Pebbrix)     DGDGBD", "yes",
     modes::E3, 0, {15, 20, 27, 32, 36, 39}, {15, 20, 27, 32, 36, 39}, "GuitarEopenG"},
    {modes::E4, "E4", "GnE4", "BEBEBE (Tavo Oldane) Modal       *Contra", "yes",
     modes::E4, 0, {12, 17, 24, 29, 36, 41}, {12, 17, 24, 29, 36, 41}, "GuitarEbebebe"},
    {modes::E4a, "E4a", "GnE4a", "CFCFCF (Tavo Oldane) Modal", "yes",
     modes::E4, 1, {13, 18, 25, 30, 37, 42}, {12, 17, 24, 29, 36, 41}, ""},
    {modes::E4b, "E4b", "GnE4b", "C#F#C#    F#C#F#   (Tavo Oldane) Modal", "yes",
     modes::E4, 2, {14, 19, 26, 31, 38, 43}, {12, 17, 24, 29, 36, 41}, ""},
    {modes::E4c, "E4c", "GnE4c", "DGDGDG (Tavo Oldane) Modal", "yes",
     modes::E4, 3, {15, 20, 27, 32, 39, 44}, {12, 17, 24, 29, 36, 41}, ""},
    {modes::E4d, "E4d", "GnE4d", "D#G#D#    G#D#G#   (Tavo Oldane) Modal", "yes",
     modes::E4, 4, {16, 21, 28, 33, 40, 45}, {12, 17, 24, 29, 36, 41}, ""},
    {modes::E5, "E5", "GnE5", "CGCFCE (Tavo Oldane)", "yes",
     modes::E5, 0, {13, 20, 25, 30, 37, 41}, {13, 20, 25, 30, 37, 41}, "GuitarEcgcfce"},
    {modes::E5a, "E5a", "GnE5a", "C#G#C#    F#C#F    (Tavo Oldane)", "yes",
     modes::E5, 1, {14, 21, 26, 31, 38, 42}, {13, 20, 25, 30, 37, 41}, ""},
    {modes::E5b, "E5b", "GnE5b", "DADGDF#        (Tavo Oldane)", "yes",
     modes::E5, 2, {15, 22, 27, 32, 39, 43}, {13, 20, 25, 30, 37, 41}, ""},
    {modes::E5c, "E5c", "GnE5c", "D#A#D#    G#D#G    (Tavo Oldane)", "yes",
     modes::E5, 3, {16, 23, 28, 33, 40, 44}, {13, 20, 25, 30, 37, 41}, ""},
    {modes::E5d, "E5d", "GnE5d", "EBEAEG#        (Tavo Oldane)", "yes",
     modes::E5, 4, {17, 24, 29, 34, 41, 45}, {13, 20, 25, 30, 37, 41}, ""},
    {modes::E6, "E6", "GnE6", "Open-C6      (Vorn)           CACGCE", "yes",
     modes::E6, 0, {13, 22, 25, 32, 37, 41}, {13, 22, 25, 32, 37, 41}, "GuitarEopenC6"},
    {modes::E7, "E7", "GnE7", "Open-A       EAEAC#E", "yes",
     modes::E7, 0, {17, 22, 29, 34, 38, 41}, {17, 22, 29, 34, 38, 41}, "GuitarAopenA"},
    {modes::E8, "E8", "GnE8", "Open-E       EBEG#BE", "yes",
     modes::E8, 0, {17, 24, 29, 33, 36, 41}, {17, 24, 29, 33, 36, 41}, "GuitarEopenE"},
    {modes::E9, "E9", "GnE9", "Drop-D                DADGBE", "yes",
     modes::E9, 0, {15, 22, 27, 32, 36, 41}, {15, 22, 27, 32, 36, 41}, "GuitarEDropD"},
    {modes::E10, "E10", "GnE10", "Double       Drop-D            DADGBD", "yes",
     modes::E10, 0, {15, 22, 27, 32, 36, 39}, {15, 22, 27, 32, 36, 39}, "GuitarEDODropD"},
    {modes::E11, "E11", "GnE11", "DADDAD   (Jory Kestane)        D5           Power Chords", "yes",
     modes::E11, 0, {15, 22, 27, 27, 34, 39}, {15, 22, 27, 27, 34, 39}, "GuitarEDADDAD"},
    {modes::E11a, "E11a", "GnE11a", "D#A#D#    D#A#D#   (Jory Kestane)", "yes",
     modes::E11, 1, {16, 23, 28, 28, 35, 40}, {15, 22, 27, 27, 34, 39}, ""},
    {modes::E11b, "E11b", "GnE11b", "EBEEBE   (Jory Kestane)", "yes",
     modes::E11, 2, {17, 24, 29, 29, 36, 41}, {15, 22, 27, 27, 34, 39}, ""},
    {modes::E11c, "E11c", "GnE11c", "FCFFCF   (Jory Kestane)", "yes",
     modes::E11, 3, {18, 25, 30, 30, 37, 42}, {15, 22, 27, 27, 34, 39}, ""},
    {modes::E11d, "E11d", "GnE11d", "F#C#F#    F#C#F#   (Jory Kestane)", "yes",
     modes::E11, 4, {19, 26, 31, 31, 38, 43}, {15, 22, 27, 27, 34, 39}, ""},
    {modes::E12, "E12", "GnE12", "DADGAD (Vorn)    Dsus4", "yes",
     modes::E12, 0, {15, 22, 27, 32, 34, 39}, {15, 22, 27, 32, 34, 39}, "GuitarEDADGAD"},
    {modes::E13, "E13", "GnE13", "BBDGBE   (Tavo Oldane)       *Contra", "yes",
     modes::E13, 0, {12, 24, 27, 32, 36, 41}, {12, 24, 27, 32, 36, 41}, "GuitarEBBDGBE"},
    {modes::E13a, "E13a", "GnE13a", "CCD#    G#CF       (Tavo Oldane)", "yes",
     modes::E13, 1, {13, 25, 28, 33, 37, 42}, {12, 24, 27, 32, 36, 41}, ""},
    {modes::E13b, "E13b", "GnE13b", "C#C#E    AC#F#     (Tavo Oldane)", "yes",
     modes::E13, 2, {14, 26, 29, 34, 38, 43}, {12, 24, 27, 32, 36, 41}, ""},
    {modes::E13c, "E13c", "GnE13c", "DDFA#DG         (Tavo Oldane)", "yes",
     modes::E13, 3, {15, 27, 30, 35, 39, 44}, {12, 24, 27, 32, 36, 41}, ""},
    {modes::E13d, "E13d", "GnE13d", "D#D#F#    BD#G#     (Tavo Oldane)", "yes",
     modes::E13, 4, {16, 28, 31, 36, 40, 45}, {12, 24, 27, 32, 36, 41}, ""},
    {modes::E14, "E14", "GnE14", "GGDGAD     Low-G      *Contra", "yes",
     modes::E14, 0, {8, 20, 27, 32, 34, 39}, {8, 20, 27, 32, 34, 39}, "GuitarEGGDGAD"},
    {modes::E14a, "E14a", "GnE14a", "G#G#D#    G#A#D#      *Contra", "yes",
     modes::E14, 1, {9, 21, 28, 33, 35, 40}, {8, 20, 27, 32, 34, 39}, ""},
    {modes::E14b, "E14b", "GnE14b", "AAEABE    *Contra", "yes",
     modes::E14, 2, {10, 22, 29, 34, 36, 41}, {8, 20, 27, 32, 34, 39}, ""},
    {modes::E14c, "E14c", "GnE14c", "A#A#F    A#CF      *Contra", "yes",
     modes::E14, 3, {11, 23, 30, 35, 37, 42}, {8, 20, 27, 32, 34, 39}, ""},
    {modes::E14d, "E14d", "GnE14d", "BBF#     BC#F#      *Contra", "yes",
     modes::E14, 4, {12, 24, 31, 36, 38, 43}, {8, 20, 27, 32, 34, 39}, ""},
    {modes::E15, "E15", "GnE15", "GGDGBD         Alt        Open-G         (Tavo        Oldane)", "yes",
     modes::E15, 0, {20, 20, 27, 32, 36, 39}, {20, 20, 27, 32, 36, 39}, "GuitarEGGDGBD"},
}};
// clang-format on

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
