/*
 * Holds the hand-written table of tunings that the rest of the model is expanded from at compile
 * time. makeTuningModes walks the rows in order and hands out ids from 1, one for a single tuning
 * and five for a capo family, so fifteen rows with five capo families become 35 modes. The order
 * of the rows therefore fixes the ids: a row put in the middle, or capo variants given to an early
 * row, moves the ids after it, while a row at the end leaves them alone. makeVariantControls takes
 * the button names from the same rows. The texts are views of string literals, so nothing here
 * owns memory.
 */
#pragma once

#include "model/fretboard_layout.hpp"
#include "model/language.hpp"
#include "model/pitch.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace plectaro {

using StringPitches = std::array<PitchIndex, kStringCount>;

// A capo position of a capo family: its own mode, label and artwork. The open strings
// sound the family's notes raised by the position; the frets keep counting from the
// uncapoed strings.
struct CapoVariant {
    // The family's name plus a letter for the position, so E4 with the capo at fret 3 is "E4c".
    // The position itself is not stored: it follows from the entry's place in
    // Tuning::capoVariants, where entry 0 is fret 1, so the entries must stay in fret order.
    std::string_view constantName;
    // Must be "Gn" followed by constantName, as in "GnE4c"; the catalogue's checks stop the build
    // otherwise.
    std::string_view labelField;
    // Spells the notes heard with the capo on: E4a reads "CFCFCF", which is BEBEBE raised by one
    // semitone. The checks only require some text here and do not compare it with the pitches, so
    // the two have to be kept in step by hand.
    std::string_view label; // runs of spaces belong to the text
    // The family's own neck suffix plus "_CAPO1" to "_CAPO4". The rows fill this struct by
    // position, not by field name, so exchanging this field with stringsSuffix would still compile
    // and mix up the artwork.
    std::string_view neckSuffix;
    // Written out in full because it cannot be built from the family's suffix by one rule: E4c has
    // "_DGDGDG" but E11c has "_DADDAD_CAPO3". A sharp is spelt "sh" in the suffixes named after
    // notes, so C#F# becomes "CshFsh".
    std::string_view stringsSuffix;
};

// Sizes capoVariants and sets how many extra modes a capo family gets: 15 tunings plus 5 families
// times 4 positions gives 35 modes. The catalogue's checks spell the same number out as the limits
// 4 and 5 and the letters "abcd", so those have to change with it.
inline constexpr int kCapoPositionCount = 4;

// The tuning's button on a tuning menu page.
struct MenuButton {
    // E1 to E8 are on page 1 and E9 to E15 on page 2.
    int page;                    // 1 or 2
    // Counted separately on each page and not always in mode order: on page 2, E14 and E15 have
    // places 4 and 5, while E13 comes last with 6.
    int place;                   // the order in which its page wires it, from 0
    // Also the key under which findVariantControl finds the button, so it must be spelt exactly as
    // the control is. It follows no fixed pattern: E7 has "GuitarAcousticOPENA" where the other
    // rows begin with "GuitarElectric".
    std::string_view button;     // the English control; variants add the language code
    // Usually the button's name without "Guitar", but not for E8, where "GuitarElectricOpenE" goes
    // with "ElectricOPENE". The name is therefore stored and must not be derived from the button.
    std::string_view handler;    // the name its press handler goes by
    // Copied to the base mode only, and findModeBySetter leads back from it, so "GuitarAopenA"
    // finds mode 15. It must be non-empty and differ from the other rows' setters, or the
    // catalogue's checks fail.
    std::string_view modeSetter; // the setter the handler runs
    // True for every row but E1. makeVariantControls passes it on as VariantControl::underscore.
    bool variantUnderscore;      // "GuitarElectricOpenD_DE" rather than "GuitarElectricDE"
    // One note name for each entry of openPitches, but not one character: "DADF#AD" has seven
    // characters for six strings, so a string's number cannot be used as an index into it.
    std::string_view notes;      // the open strings, low to high, the same in every language
    // The button's caption: English, then the languages of kVariantLanguages in their order.
    std::array<std::string_view, 1 + kVariantLanguages.size()> names;
};

// Everything a tuning is: its base mode, its artwork suffixes, its menu button and, for a
// capo family, the four capo positions. The catalogue of modes, the asset names, the menu
// pages and the per-language button variants all derive from these rows, so a new tuning
// is one row here plus its artwork.
struct Tuning {
    // Must be unique and start with "E", since findModeByConstantName returns the first match. The
    // rows name their fields in designated initialisers, which have to follow the order of
    // declaration, so moving a field in this struct means reordering it in the rows too.
    std::string_view constantName;
    // "Gn" followed by constantName, under the same check as for the capo variants.
    std::string_view labelField; // the AppState text field that holds `label`
    // There is one label for all languages; the translated captions are in menu.names. It must not
    // be empty.
    std::string_view label;      // runs of spaces belong to the text
    // A text, not a bool, and compared as such: the checks accept exactly "no" for E1 and "yes"
    // for the rest. Capo variants take over their tuning's value.
    std::string_view openMode;   // "no" for standard tuning only
    // Semitone numbers from the lowest string to the highest. Standard tuning starts at 17 for the
    // low E, and Drop-D lowers that string by two to 15. Neighbouring strings may share a pitch,
    // as 27 and 27 do in E11. These are the uncapoed notes; makeTuningModes adds the capo position
    // for each variant, and the raised values must still lie within 8 to 45.
    StringPitches openPitches;
    // Kept apart from stringsSuffix because the two can differ in case or in the whole name: E2
    // has "_OpenD" and "_openD", E14 has "_ConOpenG" and "_GGDGAD".
    std::string_view neckSuffix;
    std::string_view stringsSuffix;
    // One button serves the whole tuning; the capo positions have none of their own and get an
    // empty setter in the catalogue.
    MenuButton menu;
    // Fill in all four entries or none. makeTuningModes reads every entry of a capo family, and
    // one left blank would become a mode without a name, which namesFollowTheFamily rejects.
    std::array<CapoVariant, kCapoPositionCount> capoVariants{}; // empty without a capo family

    // Looks at the first entry only, so a family has to be filled from position 1. countModes and
    // makeTuningModes both ask this function, which keeps the size of the mode array equal to the
    // number of records written into it.
    constexpr bool isCapoFamily() const { return !capoVariants[0].constantName.empty(); }
};

// In mode order: a tuning's base mode and its capo modes take the next ids in turn.
// The E4 and E5 capo strips are named after the notes the open strings sound with the capo
// on; the other capo strips carry "_CAPO1".."_CAPO4".
// clang-format off
inline constexpr std::array<Tuning, 15> kTunings{{
    {.constantName = "E1", .labelField = "GnE1",
     .label = "Standard Tuning EADGBE",
     .openMode = "no", .openPitches = {17, 22, 27, 32, 36, 41},
     .neckSuffix = "", .stringsSuffix = "",
     .menu = {.page = 1, .place = 0, .button = "GuitarElectric", .handler = "Electric",
              .modeSetter = "GuitarE", .variantUnderscore = false, .notes = "EADGBE",
              .names = {"Standard", "Standard", "Estándar", "Standard", "मानक", "Standard", "標準", "Standaard", "Standardowy", "Padrão", "Стандарт", "标准"}}},
    {.constantName = "E2", .labelField = "GnE2",
     .label = "Open-D     (Corvell)      DADF#AD",
     .openMode = "yes", .openPitches = {15, 22, 27, 31, 34, 39},
     .neckSuffix = "_OpenD", .stringsSuffix = "_openD",
     .menu = {.page = 1, .place = 1, .button = "GuitarElectricOpenD", .handler = "ElectricOpenD",
              .modeSetter = "GuitarEopenD", .variantUnderscore = true, .notes = "DADF#AD",
              .names = {"Open D", "Offenes D", "Re abierta", "Ré ouvert", "ओपन D", "Re aperta", "オープンD", "Open D", "Otwarty D", "Ré aberta", "Открытый D", "开放D"}}},
    {.constantName = "E3", .labelField = "GnE3",
     .label = "Open-G     (Pebbrix)     DGDGBD",
     .openMode = "yes", .openPitches = {15, 20, 27, 32, 36, 39},
     .neckSuffix = "_OpenG", .stringsSuffix = "_openG",
     .menu = {.page = 1, .place = 2, .button = "GuitarElectricOpenG", .handler = "ElectricOpenG",
              .modeSetter = "GuitarEopenG", .variantUnderscore = true, .notes = "DGDGBD",
              .names = {"Open G", "Offenes G", "Sol abierta", "Sol ouvert", "ओपन G", "Sol aperta", "オープンG", "Open G", "Otwarty G", "Sol aberta", "Открытый G", "开放G"}}},
    {.constantName = "E4", .labelField = "GnE4",
     .label = "BEBEBE (Tavo Oldane) Modal       *Contra",
     .openMode = "yes", .openPitches = {12, 17, 24, 29, 36, 41},
     .neckSuffix = "_BEBEBE", .stringsSuffix = "_BEBEBE",
     .menu = {.page = 1, .place = 3, .button = "GuitarElectricBEBEBE", .handler = "ElectricBEBEBE",
              .modeSetter = "GuitarEbebebe", .variantUnderscore = true, .notes = "BEBEBE",
              .names = {"Modal", "Modal", "Modal", "Modal", "मोडल", "Modale", "モーダル", "Modaal", "Modalny", "Modal", "Модальный", "调式"}},
     .capoVariants = {{
         {"E4a", "GnE4a", "CFCFCF (Tavo Oldane) Modal", "_BEBEBE_CAPO1", "_CFCFCF"},
         {"E4b", "GnE4b", "C#F#C#    F#C#F#   (Tavo Oldane) Modal", "_BEBEBE_CAPO2", "_CshFshCshFshCshFsh"},
         {"E4c", "GnE4c", "DGDGDG (Tavo Oldane) Modal", "_BEBEBE_CAPO3", "_DGDGDG"},
         {"E4d", "GnE4d", "D#G#D#    G#D#G#   (Tavo Oldane) Modal", "_BEBEBE_CAPO4", "_DshGshDshGshDshGsh"}
     }}},
    {.constantName = "E5", .labelField = "GnE5",
     .label = "CGCFCE (Tavo Oldane)",
     .openMode = "yes", .openPitches = {13, 20, 25, 30, 37, 41},
     .neckSuffix = "_CGCFCE", .stringsSuffix = "_CGCFCE",
     .menu = {.page = 1, .place = 4, .button = "GuitarElectricCGCFCE", .handler = "ElectricCGCFCE",
              .modeSetter = "GuitarEcgcfce", .variantUnderscore = true, .notes = "CGCFCE",
              .names = {"Alternate C", "Alternatives C", "Do alternativa", "Do alterné", "वैकल्पिक C", "Do alternativa", "オルタネートC", "Alternatief C", "Alternatywny C", "Dó alternativa", "Альтернативный C", "替代C"}},
     .capoVariants = {{
         {"E5a", "GnE5a", "C#G#C#    F#C#F    (Tavo Oldane)", "_CGCFCE_CAPO1", "_CshGshCshFshCshF"},
         {"E5b", "GnE5b", "DADGDF#        (Tavo Oldane)", "_CGCFCE_CAPO2", "_DADGDFsh"},
         {"E5c", "GnE5c", "D#A#D#    G#D#G    (Tavo Oldane)", "_CGCFCE_CAPO3", "_DshAshDshGshDshG"},
         {"E5d", "GnE5d", "EBEAEG#        (Tavo Oldane)", "_CGCFCE_CAPO4", "_EBEAEGsh"}
     }}},
    {.constantName = "E6", .labelField = "GnE6",
     .label = "Open-C6      (Vorn)           CACGCE",
     .openMode = "yes", .openPitches = {13, 22, 25, 32, 37, 41},
     .neckSuffix = "_OpenC6", .stringsSuffix = "_openC6",
     .menu = {.page = 1, .place = 5, .button = "GuitarElectricOPENC6", .handler = "ElectricOPENC6",
              .modeSetter = "GuitarEopenC6", .variantUnderscore = true, .notes = "CACGCE",
              .names = {"Open C6", "Offenes C6", "Do6 abierta", "Do6 ouvert", "ओपन C6", "Do6 aperta", "オープンC6", "Open C6", "Otwarty C6", "Dó6 aberta", "Открытый C6", "开放C6"}}},
    {.constantName = "E7", .labelField = "GnE7",
     .label = "Open-A       EAEAC#E",
     .openMode = "yes", .openPitches = {17, 22, 29, 34, 38, 41},
     .neckSuffix = "_OpenA", .stringsSuffix = "_openA",
     .menu = {.page = 1, .place = 6, .button = "GuitarAcousticOPENA", .handler = "AcousticOPENA",
              .modeSetter = "GuitarAopenA", .variantUnderscore = true, .notes = "EAEAC#E",
              .names = {"Open A", "Offenes A", "La abierta", "La ouvert", "ओपन A", "La aperta", "オープンA", "Open A", "Otwarty A", "Lá aberta", "Открытый A", "开放A"}}},
    {.constantName = "E8", .labelField = "GnE8",
     .label = "Open-E       EBEG#BE",
     .openMode = "yes", .openPitches = {17, 24, 29, 33, 36, 41},
     .neckSuffix = "_OpenE", .stringsSuffix = "_openE",
     .menu = {.page = 1, .place = 7, .button = "GuitarElectricOpenE", .handler = "ElectricOPENE",
              .modeSetter = "GuitarEopenE", .variantUnderscore = true, .notes = "EBEG#BE",
              .names = {"Open E", "Offenes E", "Mi abierta", "Mi ouvert", "ओपन E", "Mi aperta", "オープンE", "Open E", "Otwarty E", "Mi aberta", "Открытый E", "开放E"}}},
    {.constantName = "E9", .labelField = "GnE9",
     .label = "Drop-D                DADGBE",
     .openMode = "yes", .openPitches = {15, 22, 27, 32, 36, 41},
     .neckSuffix = "_DropD", .stringsSuffix = "_DropD",
     .menu = {.page = 2, .place = 0, .button = "GuitarElectricDropD", .handler = "ElectricDropD",
              .modeSetter = "GuitarEDropD", .variantUnderscore = true, .notes = "DADGBE",
              .names = {"Drop D", "Drop D", "Drop D", "Drop D", "ड्रॉप D", "Drop D", "ドロップD", "Drop D", "Drop D", "Drop D", "Drop D", "降D"}}},
    {.constantName = "E10", .labelField = "GnE10",
     .label = "Double       Drop-D            DADGBD",
     .openMode = "yes", .openPitches = {15, 22, 27, 32, 36, 39},
     .neckSuffix = "_DoDropD", .stringsSuffix = "_DoDropD",
     .menu = {.page = 2, .place = 1, .button = "GuitarElectricDODropD", .handler = "ElectricDODropD",
              .modeSetter = "GuitarEDODropD", .variantUnderscore = true, .notes = "DADGBD",
              .names = {"Double Drop D", "Doppel-Drop-D", "Doble Drop D", "Double Drop D", "डबल ड्रॉप D", "Doppio Drop D", "ダブルドロップD", "Dubbel Drop D", "Podwójny Drop D", "Drop D duplo", "Двойной Drop D", "双降D"}}},
    {.constantName = "E11", .labelField = "GnE11",
     .label = "DADDAD   (Jory Kestane)        D5           Power Chords",
     .openMode = "yes", .openPitches = {15, 22, 27, 27, 34, 39},
     .neckSuffix = "_DADDAD", .stringsSuffix = "_DADDAD",
     .menu = {.page = 2, .place = 2, .button = "GuitarElectricDADDAD", .handler = "ElectricDADDAD",
              .modeSetter = "GuitarEDADDAD", .variantUnderscore = true, .notes = "DADDAD",
              .names = {"Power Chords D5", "Powerchords D5", "Acordes de quinta D5", "Accords de puissance D5", "पावर कॉर्ड D5", "Power chord D5", "パワーコードD5", "Powerakkoorden D5", "Power chordy D5", "Acordes de quinta D5", "Пауэр-аккорды D5", "强力和弦D5"}},
     .capoVariants = {{
         {"E11a", "GnE11a", "D#A#D#    D#A#D#   (Jory Kestane)", "_DADDAD_CAPO1", "_DADDAD_CAPO1"},
         {"E11b", "GnE11b", "EBEEBE   (Jory Kestane)", "_DADDAD_CAPO2", "_DADDAD_CAPO2"},
         {"E11c", "GnE11c", "FCFFCF   (Jory Kestane)", "_DADDAD_CAPO3", "_DADDAD_CAPO3"},
         {"E11d", "GnE11d", "F#C#F#    F#C#F#   (Jory Kestane)", "_DADDAD_CAPO4", "_DADDAD_CAPO4"}
     }}},
    {.constantName = "E12", .labelField = "GnE12",
     .label = "DADGAD (Vorn)    Dsus4",
     .openMode = "yes", .openPitches = {15, 22, 27, 32, 34, 39},
     .neckSuffix = "_DADGAD", .stringsSuffix = "_DADGAD",
     .menu = {.page = 2, .place = 3, .button = "GuitarElectricDADGAD", .handler = "ElectricDADGAD",
              .modeSetter = "GuitarEDADGAD", .variantUnderscore = true, .notes = "DADGAD",
              .names = {"Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4"}}},
    {.constantName = "E13", .labelField = "GnE13",
     .label = "BBDGBE   (Tavo Oldane)       *Contra",
     .openMode = "yes", .openPitches = {12, 24, 27, 32, 36, 41},
     .neckSuffix = "_BBDGBE", .stringsSuffix = "_BBDGBE",
     .menu = {.page = 2, .place = 6, .button = "GuitarElectricBBDGBE", .handler = "ElectricBBDGBE",
              .modeSetter = "GuitarEBBDGBE", .variantUnderscore = true, .notes = "BBDGBE",
              .names = {"Low B", "Tiefes H", "Si grave", "Si grave", "लो B", "Si basso", "ローB", "Lage B", "Niski H", "Si grave", "Низкий B", "低音B"}},
     .capoVariants = {{
         {"E13a", "GnE13a", "CCD#    G#CF       (Tavo Oldane)", "_BBDGBE_CAPO1", "_BBDGBE_CAPO1"},
         {"E13b", "GnE13b", "C#C#E    AC#F#     (Tavo Oldane)", "_BBDGBE_CAPO2", "_BBDGBE_CAPO2"},
         {"E13c", "GnE13c", "DDFA#DG         (Tavo Oldane)", "_BBDGBE_CAPO3", "_BBDGBE_CAPO3"},
         {"E13d", "GnE13d", "D#D#F#    BD#G#     (Tavo Oldane)", "_BBDGBE_CAPO4", "_BBDGBE_CAPO4"}
     }}},
    {.constantName = "E14", .labelField = "GnE14",
     .label = "GGDGAD     Low-G      *Contra",
     .openMode = "yes", .openPitches = {8, 20, 27, 32, 34, 39},
     .neckSuffix = "_ConOpenG", .stringsSuffix = "_GGDGAD",
     .menu = {.page = 2, .place = 4, .button = "GuitarElectricGGDGAD", .handler = "ElectricGGDGAD",
              .modeSetter = "GuitarEGGDGAD", .variantUnderscore = true, .notes = "GGDGAD",
              .names = {"Low G", "Tiefes G", "Sol grave", "Sol grave", "लो G", "Sol basso", "ローG", "Lage G", "Niski G", "Sol grave", "Низкий G", "低音G"}},
     .capoVariants = {{
         {"E14a", "GnE14a", "G#G#D#    G#A#D#      *Contra", "_ConOpenG_CAPO1", "_GGDGAD_CAPO1"},
         {"E14b", "GnE14b", "AAEABE    *Contra", "_ConOpenG_CAPO2", "_GGDGAD_CAPO2"},
         {"E14c", "GnE14c", "A#A#F    A#CF      *Contra", "_ConOpenG_CAPO3", "_GGDGAD_CAPO3"},
         {"E14d", "GnE14d", "BBF#     BC#F#      *Contra", "_ConOpenG_CAPO4", "_GGDGAD_CAPO4"}
     }}},
    {.constantName = "E15", .labelField = "GnE15",
     .label = "GGDGBD         Alt        Open-G         (Tavo        Oldane)",
     .openMode = "yes", .openPitches = {20, 20, 27, 32, 36, 39},
     .neckSuffix = "_AltOpenG", .stringsSuffix = "_AltOpenG",
     .menu = {.page = 2, .place = 5, .button = "GuitarElectricGGDGBD", .handler = "ElectricGGDGBD",
              .modeSetter = "GuitarEGGDGBD", .variantUnderscore = true, .notes = "GGDGBD",
              .names = {"Alternate Open G", "Alternatives offenes G", "Sol abierta alternativa", "Sol ouvert alterné", "वैकल्पिक ओपन G", "Sol aperta alternativa", "オルタネート・オープンG", "Alternatief open G", "Alternatywny otwarty G", "Sol aberta alternativa", "Альтернативный открытый G", "替代开放G"}}},
}};
// clang-format on

} // namespace plectaro
