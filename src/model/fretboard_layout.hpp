#pragma once

namespace plectaro {

// Six strings of 22 frets. Strings count from the lowest-pitched (0) to the highest (5); a
// fret button's id runs in blocks of 22, lowest string first.
inline constexpr int kStringCount = 6;
inline constexpr int kFretsPerString = 22;
inline constexpr int kFretButtonCount = kStringCount * kFretsPerString;

constexpr bool isFretId(int id) {
    return id >= 0 && id < kFretButtonCount;
}
constexpr bool isOpenStringId(int id) {
    return id >= 0 && id < kStringCount;
}

constexpr int stringOfFret(int fretId) {
    return fretId / kFretsPerString;
}
constexpr int fretNumberOf(int fretId) {
    return fretId % kFretsPerString + 1;
}
constexpr int fretIdAt(int string, int fretNumber) {
    return string * kFretsPerString + fretNumber - 1;
}

} // namespace plectaro
