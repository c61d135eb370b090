#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

// The 35 tuning modes as the catalogue is written down for a learner: every cell typed here
// once, by hand from the tuning sheet, so that tests compare the code's tables against these
// rows instead of against themselves. Labels keep their runs of spaces.
namespace plectaro::testing {

struct WrittenMode {
    int id;
    std::string_view constant;
    std::string_view labelField;
    std::string_view label;
    std::string_view openMode;
    std::string_view family; // the constant of the uncapoed mode
    int capo;
    std::array<int, 6> openPitches; // string 0 (lowest) to 5
    std::string_view neckSuffix;
    std::string_view stringsSuffix;
    std::string_view capoButton; // "none", "capoOff" or "capoOn"
};

// Names a row by its constant in test listings and failures.
inline void PrintTo(const WrittenMode& m, std::ostream* out) {
    *out << m.constant;
}

// clang-format off
inline constexpr std::array<WrittenMode, 35> kWrittenModes{{
    {1, "E1", "GnE1", "Standard Tuning EADGBE", "no", "E1", 0, {17, 22, 27, 32, 36, 41},
     "", "", "none"},
    {2, "E2", "GnE2", "Open-D     (Corvell)      DADF#AD", "yes", "E2", 0, {15, 22, 27, 31, 34, 39},
     "_OpenD", "_openD", "none"},
    {3, "E3", "GnE3", "Open-G     (Pebbrix)     DGDGBD", "yes", "E3", 0, {15, 20, 27, 32, 36, 39},
     "_OpenG", "_openG", "none"},
    {4, "E4", "GnE4", "BEBEBE (Tavo Oldane) Modal       *Contra", "yes", "E4", 0, {12, 17, 24, 29, 36, 41},
     "_BEBEBE", "_BEBEBE", "capoOff"},
    {5, "E4a", "GnE4a", "CFCFCF (Tavo Oldane) Modal", "yes", "E4", 1, {13, 18, 25, 30, 37, 42},
     "_BEBEBE_CAPO1", "_CFCFCF", "capoOn"},
    {6, "E4b", "GnE4b", "C#F#C#    F#C#F#   (Tavo Oldane) Modal", "yes", "E4", 2, {14, 19, 26, 31, 38, 43},
     "_BEBEBE_CAPO2", "_CshFshCshFshCshFsh", "capoOn"},
    {7, "E4c", "GnE4c", "DGDGDG (Tavo Oldane) Modal", "yes", "E4", 3, {15, 20, 27, 32, 39, 44},
     "_BEBEBE_CAPO3", "_DGDGDG", "capoOn"},
    {8, "E4d", "GnE4d", "D#G#D#    G#D#G#   (Tavo Oldane) Modal", "yes", "E4", 4, {16, 21, 28, 33, 40, 45},
     "_BEBEBE_CAPO4", "_DshGshDshGshDshGsh", "capoOn"},
    {9, "E5", "GnE5", "CGCFCE (Tavo Oldane)", "yes", "E5", 0, {13, 20, 25, 30, 37, 41},
     "_CGCFCE", "_CGCFCE", "capoOff"},
    {10, "E5a", "GnE5a", "C#G#C#    F#C#F    (Tavo Oldane)", "yes", "E5", 1, {14, 21, 26, 31, 38, 42},
     "_CGCFCE_CAPO1", "_CshGshCshFshCshF", "capoOn"},
    {11, "E5b", "GnE5b", "DADGDF#        (Tavo Oldane)", "yes", "E5", 2, {15, 22, 27, 32, 39, 43},
     "_CGCFCE_CAPO2", "_DADGDFsh", "capoOn"},
    {12, "E5c", "GnE5c", "D#A#D#    G#D#G    (Tavo Oldane)", "yes", "E5", 3, {16, 23, 28, 33, 40, 44},
     "_CGCFCE_CAPO3", "_DshAshDshGshDshG", "capoOn"},
    {13, "E5d", "GnE5d", "EBEAEG#        (Tavo Oldane)", "yes", "E5", 4, {17, 24, 29, 34, 41, 45},
     "_CGCFCE_CAPO4", "_EBEAEGsh", "capoOn"},
    {14, "E6", "GnE6", "Open-C6      (Vorn)           CACGCE", "yes", "E6", 0, {13, 22, 25, 32, 37, 41},
     "_OpenC6", "_openC6", "none"},
    {15, "E7", "GnE7", "Open-A       EAEAC#E", "yes", "E7", 0, {17, 22, 29, 34, 38, 41},
     "_OpenA", "_openA", "none"},
    {16, "E8", "GnE8", "Open-E       EBEG#BE", "yes", "E8", 0, {17, 24, 29, 33, 36, 41},
     "_OpenE", "_openE", "none"},
    {17, "E9", "GnE9", "Drop-D                DADGBE", "yes", "E9", 0, {15, 22, 27, 32, 36, 41},
     "_DropD", "_DropD", "none"},
    {18, "E10", "GnE10", "Double       Drop-D            DADGBD", "yes", "E10", 0, {15, 22, 27, 32, 36, 39},
     "_DoDropD", "_DoDropD", "none"},
    {19, "E11", "GnE11", "DADDAD   (Jory Kestane)        D5           Power Chords", "yes", "E11", 0, {15, 22, 27, 27, 34, 39},
     "_DADDAD", "_DADDAD", "capoOff"},
    {20, "E11a", "GnE11a", "D#A#D#    D#A#D#   (Jory Kestane)", "yes", "E11", 1, {16, 23, 28, 28, 35, 40},
     "_DADDAD_CAPO1", "_DADDAD_CAPO1", "capoOn"},
    {21, "E11b", "GnE11b", "EBEEBE   (Jory Kestane)", "yes", "E11", 2, {17, 24, 29, 29, 36, 41},
     "_DADDAD_CAPO2", "_DADDAD_CAPO2", "capoOn"},
    {22, "E11c", "GnE11c", "FCFFCF   (Jory Kestane)", "yes", "E11", 3, {18, 25, 30, 30, 37, 42},
     "_DADDAD_CAPO3", "_DADDAD_CAPO3", "capoOn"},
    {23, "E11d", "GnE11d", "F#C#F#    F#C#F#   (Jory Kestane)", "yes", "E11", 4, {19, 26, 31, 31, 38, 43},
     "_DADDAD_CAPO4", "_DADDAD_CAPO4", "capoOn"},
    {24, "E12", "GnE12", "DADGAD (Vorn)    Dsus4", "yes", "E12", 0, {15, 22, 27, 32, 34, 39},
     "_DADGAD", "_DADGAD", "none"},
    {25, "E13", "GnE13", "BBDGBE   (Tavo Oldane)       *Contra", "yes", "E13", 0, {12, 24, 27, 32, 36, 41},
     "_BBDGBE", "_BBDGBE", "capoOff"},
    {26, "E13a", "GnE13a", "CCD#    G#CF       (Tavo Oldane)", "yes", "E13", 1, {13, 25, 28, 33, 37, 42},
     "_BBDGBE_CAPO1", "_BBDGBE_CAPO1", "capoOn"},
    {27, "E13b", "GnE13b", "C#C#E    AC#F#     (Tavo Oldane)", "yes", "E13", 2, {14, 26, 29, 34, 38, 43},
     "_BBDGBE_CAPO2", "_BBDGBE_CAPO2", "capoOn"},
    {28, "E13c", "GnE13c", "DDFA#DG         (Tavo Oldane)", "yes", "E13", 3, {15, 27, 30, 35, 39, 44},
     "_BBDGBE_CAPO3", "_BBDGBE_CAPO3", "capoOn"},
    {29, "E13d", "GnE13d", "D#D#F#    BD#G#     (Tavo Oldane)", "yes", "E13", 4, {16, 28, 31, 36, 40, 45},
     "_BBDGBE_CAPO4", "_BBDGBE_CAPO4", "capoOn"},
    {30, "E14", "GnE14", "GGDGAD     Low-G      *Contra", "yes", "E14", 0, {8, 20, 27, 32, 34, 39},
     "_ConOpenG", "_GGDGAD", "capoOff"},
    {31, "E14a", "GnE14a", "G#G#D#    G#A#D#      *Contra", "yes", "E14", 1, {9, 21, 28, 33, 35, 40},
     "_ConOpenG_CAPO1", "_GGDGAD_CAPO1", "capoOn"},
    {32, "E14b", "GnE14b", "AAEABE    *Contra", "yes", "E14", 2, {10, 22, 29, 34, 36, 41},
     "_ConOpenG_CAPO2", "_GGDGAD_CAPO2", "capoOn"},
    {33, "E14c", "GnE14c", "A#A#F    A#CF      *Contra", "yes", "E14", 3, {11, 23, 30, 35, 37, 42},
     "_ConOpenG_CAPO3", "_GGDGAD_CAPO3", "capoOn"},
    {34, "E14d", "GnE14d", "BBF#     BC#F#      *Contra", "yes", "E14", 4, {12, 24, 31, 36, 38, 43},
     "_ConOpenG_CAPO4", "_GGDGAD_CAPO4", "capoOn"},
    {35, "E15", "GnE15", "GGDGBD         Alt        Open-G         (Tavo        Oldane)", "yes", "E15", 0, {20, 20, 27, 32, 36, 39},
     "_AltOpenG", "_AltOpenG", "none"},
}};
// clang-format on

inline const WrittenMode& writtenMode(int id) {
    return kWrittenModes.at(static_cast<std::size_t>(id - 1));
}

inline const WrittenMode& writtenMode(std::string_view constant) {
    for (const WrittenMode& m : kWrittenModes) {
        if (m.constant == constant) {
            return m;
        }
    }
    return kWrittenModes.front();
}

// Frets count from the uncapoed strings: the family's open strings plus the fret number.
inline int writtenFretPitch(int modeId, int fretId) {
    const WrittenMode& family = writtenMode(writtenMode(modeId).family);
    return family.openPitches.at(static_cast<std::size_t>(fretId / 22)) + fretId % 22 + 1;
}

} // namespace plectaro::testing
