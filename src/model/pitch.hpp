#pragma once

#include <string>
#include <string_view>

namespace plectaro {

// One equal-tempered semitone of the fretboard's range: 0 is B0, 37 middle C, 46 A4, 67 F#6.
using PitchIndex = int;

inline constexpr PitchIndex kLowestPitch = 0;
inline constexpr PitchIndex kHighestPitch = 67;
inline constexpr int kPitchCount = kHighestPitch + 1;
inline constexpr PitchIndex kMiddleC = 37;
inline constexpr PitchIndex kConcertA = 46;

// Pitch classes count from C; the note-name tables and the highlight sets are indexed this way.
inline constexpr int kPitchClassCount = 12;
namespace pitch_class {
inline constexpr int C = 0, Csh = 1, D = 2, Dsh = 3, E = 4, F = 5;
inline constexpr int Fsh = 6, G = 7, Gsh = 8, A = 9, Ash = 10, B = 11;
} // namespace pitch_class

constexpr bool isPitch(int p) {
    return p >= kLowestPitch && p <= kHighestPitch;
}

// B0 sits at index 0, so C is eleven steps above the start of every twelve.
constexpr int pitchClass(PitchIndex p) {
    return (p + 11) % 12;
}

// Scientific octave number: each octave starts at C, middle C opens octave 4.
constexpr int octaveNumber(PitchIndex p) {
    return (p + 23) / 12 - 1;
}

constexpr int midiNote(PitchIndex p) {
    return p + 23;
}

// A4 = 440 Hz, equal temperament.
double frequencyHz(PitchIndex p);

// The frequency rounded to four significant digits, trailing zeros kept: "98.00", "1047".
std::string frequencyText(PitchIndex p);

// The remark for middle C and concert A; empty for every other pitch, so it clears old remarks.
std::string_view landmarkText(PitchIndex p);

} // namespace plectaro
