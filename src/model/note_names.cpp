#include "model/note_names.hpp"

#include <array>
#include <cassert>

namespace plectaro {

namespace {

struct PitchClassNames {
    std::string_view letter;
    std::string_view latinSolfege;
    std::string_view russianSolfege;
};

// B is missing on purpose: its names depend on the language (kNamesOfB).
constexpr std::array<PitchClassNames, kPitchClassCount - 1> kNamesBelowB{{
    {"C", "Do", "До"},
    {"C#", "Do#", "До#"},
    {"D", "Re", "Ре"},
    {"D#", "Re#", "Ре#"},
    {"E", "Mi", "Ми"},
    {"F", "Fa", "Фа"},
    {"F#", "Fa#", "Фа#"},
    {"G", "Sol", "Соль"},
    {"G#", "Sol#", "Соль#"},
    {"A", "La", "Ля"},
    {"A#", "La#", "Ля#"},
}};

struct NamesOfB {
    std::string_view lang; // empty: every language not listed before
    NoteNames names;
};

// German, Russian and Polish call B "H" (to a Polish learner "B" is B flat); English
// solmisation says Ti, the Romance tradition Si.
constexpr std::array kNamesOfB{
    NamesOfB{"en", {"B", "Ti"}}, NamesOfB{"de", {"H", "Ti"}}, NamesOfB{"ru", {"H", "Си"}},
    NamesOfB{"pl", {"H", "Si"}}, NamesOfB{"", {"B", "Si"}},
};

NoteNames namesOfB(std::string_view lang) {
    for (const NamesOfB& row : kNamesOfB) {
        if (row.lang == lang || row.lang.empty()) {
            return row.names;
        }
    }
    return kNamesOfB.back().names;
}

} // namespace

NoteNames noteNames(int pitchClass, std::string_view lang) {
    assert(pitchClass >= 0 && pitchClass < kPitchClassCount);
    if (pitchClass == pitch_class::B) {
        return namesOfB(lang);
    }
    const PitchClassNames& row = kNamesBelowB[static_cast<std::size_t>(pitchClass)];
    return {row.letter, lang == "ru" ? row.russianSolfege : row.latinSolfege};
}

NoteReadout describeNote(PitchIndex p, std::string_view lang) {
    assert(isPitch(p));
    const NoteNames names = noteNames(pitchClass(p), lang);
    return {std::string(names.letter), std::string(names.solfege), frequencyText(p),
            std::string(landmarkText(p))};
}

} // namespace plectaro
