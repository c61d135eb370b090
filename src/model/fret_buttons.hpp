/*
 * Gives each fret and open string the control name it has in the artwork, and turns such a name
 * back into an id. Fret names are put together from string, fret number and standard note while
 * compiling and kept in one table; open-string names are simply listed. The name functions return
 * views into that constant data, and the reverse lookups compare against the same names, so both
 * directions agree. Ids passed in must be valid, while a name may be any text and gives an empty
 * result when unknown.
 */
#pragma once

#include "model/fretboard_layout.hpp"
#include "model/pitch.hpp"
#include "model/tuning_catalogue.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plectaro {

// The buttons are named after standard tuning in the artwork of every mode, so a button's
// name tells its place on the neck, never the note it sounds in the current mode.
constexpr int standardPitchClassOfFret(int fretId) {
    // The assert guards debug builds and stops compile-time use with a bad id. With NDEBUG it is
    // gone, and the caller alone answers for the range.
    assert(isFretId(fretId));
    // The mode is fixed to E1 on purpose: with the current mode the names would change with the
    // tuning and no longer match the artwork.
    return pitchClass(fretPitch(modes::E1, fretId).value_or(0));
}

constexpr int standardPitchClassOfString(int stringId) {
    assert(isOpenStringId(stringId));
    return pitchClass(openStringPitch(modes::E1, stringId).value_or(0));
}

// Indexed by string, from the lowest up. The high string needs its own "he": both E strings sound
// the same note names at each fret, so with a shared prefix "E1Ffb" would name two buttons.
inline constexpr std::array<std::string_view, kStringCount> kFretNamePrefixes{"E", "A", "D",
                                                                              "G", "B", "he"};

// Sharps are spelled "SH" in control names.
inline constexpr std::array<std::string_view, kPitchClassCount> kNoteSpellings{
    "C", "CSH", "D", "DSH", "E", "F", "FSH", "G", "GSH", "A", "ASH", "B"};

// In string id order. The high string is "HE" in capitals here but "he" in fret names, and the
// lookups compare case exactly.
inline constexpr std::array<std::string_view, kStringCount> kOpenStringButtonNames{
    "newGuitarEVIB", "newGuitarAVIB", "newGuitarDVIB",
    "newGuitarGVIB", "newGuitarBVIB", "newGuitarHEVIB"};

namespace detail {

// A fixed buffer, so that finished names can be stored in a constexpr table. The longest name
// takes 9 of the 12 characters: "he", two digits, a three-letter note such as "DSH", and "fb".
struct ButtonName {
    std::array<char, 12> text{};
    std::size_t size = 0;

    // Does not test the room left; the parts together must fit in `text`. For names built while
    // compiling, an overrun is a compile error.
    constexpr void append(std::string_view part) {
        for (const char c : part) {
            text[size++] = c;
        }
    }
    // The view points into this object, so it must not outlive it.
    constexpr std::string_view view() const { return {text.data(), size}; }
};

// Prefix of the string, fret number without leading zero, standard note, "fb": "A1ASHfb".
constexpr ButtonName makeFretButtonName(int fretId) {
    ButtonName name;
    name.append(kFretNamePrefixes[static_cast<std::size_t>(stringOfFret(fretId))]);
    const int fret = fretNumberOf(fretId);
    // The tens digit is written only from fret 10 on: 7 gives "7", 22 gives "2" and "2". Two
    // digits are the limit.
    if (fret >= 10) {
        name.text[name.size++] = static_cast<char>('0' + fret / 10);
    }
    name.text[name.size++] = static_cast<char>('0' + fret % 10);
    // For fret 22 on the high string, pitch class 4 (E) plus 22 is 26, which is 2 modulo 12, so
    // "D" completes "he22Dfb".
    name.append(kNoteSpellings[static_cast<std::size_t>(standardPitchClassOfFret(fretId))]);
    name.append("fb");
    return name;
}

// Built once and kept for the whole run, which is why fretButtonName may hand out views of its
// entries.
inline constexpr auto kFretButtonNames = [] {
    std::array<ButtonName, kFretButtonCount> names{};
    for (int id = 0; id < kFretButtonCount; ++id) {
        names[static_cast<std::size_t>(id)] = makeFretButtonName(id);
    }
    return names;
}();

} // namespace detail

constexpr std::string_view fretButtonName(int fretId) {
    assert(isFretId(fretId));
    return detail::kFretButtonNames[static_cast<std::size_t>(fretId)].view();
}

constexpr std::string_view openStringButtonName(int stringId) {
    assert(isOpenStringId(stringId));
    return kOpenStringButtonNames[static_cast<std::size_t>(stringId)];
}

// The first match is the only one, since fret_buttons.cpp checks that no two fret names are alike.
// An open-string name gives nullopt here and belongs to stringIdOfButton.
constexpr std::optional<int> fretIdOfButton(std::string_view name) {
    for (int id = 0; id < kFretButtonCount; ++id) {
        if (fretButtonName(id) == name) {
            return id;
        }
    }
    return std::nullopt;
}

constexpr std::optional<int> stringIdOfButton(std::string_view name) {
    for (int id = 0; id < kStringCount; ++id) {
        if (openStringButtonName(id) == name) {
            return id;
        }
    }
    return std::nullopt;
}

} // namespace plectaro
