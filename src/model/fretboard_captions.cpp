/*
 * Picks fretboard captions by language and writes them into help texts. A language code becomes a
 * column of the caption table, with English for an unknown code. withModeNames replaces each mark
 * in a text by the matching button caption, first flattened to one line, so help and buttons share
 * one source of wording.
 */
#include "model/fretboard_captions.hpp"

#include <algorithm>

namespace plectaro::artwork {

// The code must match exactly, case included; one with a region added, such as "pt-BR", counts as
// unknown and gives column 0, English.
std::size_t captionLanguage(std::string_view lang) {
    const auto* found = std::find(kInterfaceLanguages.begin(), kInterfaceLanguages.end(), lang);
    return found == kInterfaceLanguages.end()
               ? 0
               : static_cast<std::size_t>(found - kInterfaceLanguages.begin());
}

// at() checks the range, so passing FretboardCaption::Count throws std::out_of_range instead of
// reading past the table.
std::string_view fretboardCaption(FretboardCaption caption, std::string_view lang) {
    return kFretboardCaptions.at(static_cast<std::size_t>(caption)).at(captionLanguage(lang));
}

namespace {
// The search goes on behind the inserted text, so a replacement that held the mark itself could
// not loop for ever. `mark` must not be empty, because an empty one is found at every position.
void replaceAll(std::string& text, std::string_view mark, std::string_view by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
}

// Japanese and Chinese run their words together; the rest put a space between the lines.
std::string onOneLine(std::string_view caption, std::string_view lang) {
    const bool joined = lang == "ja" || lang == "zh";
    std::string line;
    // Going byte by byte is sound for UTF-8: a line break byte never occurs inside a longer
    // character. "KEEP\nNOTES LIT" becomes "KEEP NOTES LIT", while "同じ音を\n表示" becomes "同じ音を表示".
    for (char c : caption) {
        if (c != '\n') {
            line += c;
        } else if (!joined) {
            line += ' ';
        }
    }
    return line;
}
} // namespace

// Every occurrence of the three marks is replaced, and a text without marks comes back unchanged.
// `lang` should be the language `text` is written in, or the button names will appear in another
// one. No caption contains a mark, so the order of the three steps does not matter.
std::string withModeNames(std::string_view text, std::string_view lang) {
    std::string out(text);
    replaceAll(out, kSameNotesMark,
               onOneLine(fretboardCaption(FretboardCaption::ShowSameNotes, lang), lang));
    replaceAll(out, kMultiNotesMark,
               onOneLine(fretboardCaption(FretboardCaption::KeepNotesLit, lang), lang));
    replaceAll(out, kLeftHandedMark,
               onOneLine(fretboardCaption(FretboardCaption::LeftHandedNeck, lang), lang));
    return out;
}

} // namespace plectaro::artwork
