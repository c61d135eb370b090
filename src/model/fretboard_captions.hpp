#pragma once

#include "model/language.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace plectaro::runtime {
class Node;
}

namespace plectaro::artwork {

// The captions drawn into the fretboard screens' controls. "\n" breaks a button caption
// into its two lines.
enum class FretboardCaption : std::size_t {
    ShowSameNotes,
    HideSameNotes,
    KeepNotesLit,
    ClearLitNotes,
    PutCapoOn,
    TakeCapoOff,
    LockNeck,
    UnlockNeck,
    NeckStandsStill,
    Electric,
    Acoustic,
    BackToTunings,
    LeftHandedNeck,
    RightHandedNeck,
    Count
};

// One caption in the twelve interface languages, in the order of kInterfaceLanguages.
using CaptionRow = std::array<std::string_view, kInterfaceLanguages.size()>;
static_assert(kInterfaceLanguages.front() == kEnglish, "English is the fallback column");

// clang-format off
inline constexpr std::array<CaptionRow, static_cast<std::size_t>(FretboardCaption::Count)>
    kFretboardCaptions{{
    // en, es, fr, de, ja, ru, pt, hi, zh, it, nl, pl
    {"SHOW\nSAME NOTES", "MOSTRAR\nNOTAS IGUALES", "AFFICHER\nMÊMES NOTES",
     "GLEICHE NOTEN\nZEIGEN", "同じ音を\n表示", "ПОКАЗАТЬ\nТЕ ЖЕ НОТЫ", "MOSTRAR\nNOTAS IGUAIS",
     "समान स्वर\nदिखाएँ", "显示\n相同音符", "MOSTRA\nNOTE UGUALI", "TOON\nZELFDE NOTEN",
     "POKAŻ\nTE SAME NUTY"},
    {"HIDE\nSAME NOTES", "OCULTAR\nNOTAS IGUALES", "MASQUER\nMÊMES NOTES",
     "GLEICHE NOTEN\nVERBERGEN", "同じ音を\n隠す", "СКРЫТЬ\nТЕ ЖЕ НОТЫ", "OCULTAR\nNOTAS IGUAIS",
     "समान स्वर\nछिपाएँ", "隐藏\n相同音符", "NASCONDI\nNOTE UGUALI", "VERBERG\nZELFDE NOTEN",
     "UKRYJ\nTE SAME NUTY"},
    {"KEEP\nNOTES LIT", "DEJAR NOTAS\nENCENDIDAS", "GARDER NOTES\nALLUMÉES",
     "NOTEN\nLEUCHTEN LASSEN", "音を\n点灯したまま", "ОСТАВЛЯТЬ\nПОДСВЕТКУ", "MANTER\nNOTAS ACESAS",
     "स्वर जलते\nरहने दें", "保持\n音符点亮", "TIENI\nNOTE ACCESE", "NOTEN\nBLIJVEN AAN",
     "ZOSTAW\nPODŚWIETLENIE"},
    {"CLEAR\nLIT NOTES", "APAGAR\nNOTAS", "ÉTEINDRE\nLES NOTES", "NOTEN\nAUSSCHALTEN",
     "点灯した音を\n消す", "ПОГАСИТЬ\nНОТЫ", "APAGAR\nNOTAS", "जलते स्वर\nबुझाएँ", "清除\n点亮音符",
     "SPEGNI\nLE NOTE", "NOTEN\nUITZETTEN", "ZGAŚ\nNUTY"},
    {"PUT\nCAPO ON", "PONER\nCEJILLA", "METTRE\nLE CAPO", "KAPO\nAUFSETZEN", "カポを\nつける",
     "НАДЕТЬ\nКАПОДАСТР", "COLOCAR\nCAPOTRASTE", "कैपो\nलगाएँ", "夹上\n变调夹",
     "METTI IL\nCAPOTASTO", "CAPO\nPLAATSEN", "ZAŁÓŻ\nKAPODASTER"},
    {"TAKE\nCAPO OFF", "QUITAR\nCEJILLA", "ENLEVER\nLE CAPO", "KAPO\nABNEHMEN", "カポを\nはずす",
     "СНЯТЬ\nКАПОДАСТР", "TIRAR\nCAPOTRASTE", "कैपो\nहटाएँ", "取下\n变调夹",
     "TOGLI IL\nCAPOTASTO", "CAPO\nVERWIJDEREN", "ZDEJMIJ\nKAPODASTER"},
    {"LOCK NECK", "BLOQUEAR MÁSTIL", "BLOQUER LE MANCHE", "HALS SPERREN", "ネックを固定",
     "ЗАКРЕПИТЬ ГРИФ", "TRAVAR BRAÇO", "नेक रोकें", "锁定琴颈", "BLOCCA IL MANICO",
     "HALS VASTZETTEN", "ZABLOKUJ GRYF"},
    {"UNLOCK NECK", "DESBLOQUEAR MÁSTIL", "DÉBLOQUER LE MANCHE", "HALS FREIGEBEN",
     "ネック固定を解除", "ОТКРЕПИТЬ ГРИФ", "DESTRAVAR BRAÇO", "नेक चलने दें", "解锁琴颈",
     "SBLOCCA IL MANICO", "HALS LOSZETTEN", "ODBLOKUJ GRYF"},
    {"NECK STANDS STILL", "MÁSTIL FIJO", "MANCHE IMMOBILE", "HALS STEHT STILL", "ネック固定中",
     "ГРИФ ЗАКРЕПЛЁН", "BRAÇO PARADO", "नेक स्थिर है", "琴颈已锁定", "MANICO FERMO",
     "HALS STAAT STIL", "GRYF ZABLOKOWANY"},
    {"ELECTRIC", "ELÉCTRICA", "ÉLECTRIQUE", "E-GITARRE", "エレキ", "ЭЛЕКТРО", "ELÉTRICA",
     "इलेक्ट्रिक", "电吉他", "ELETTRICA", "ELEKTRISCH", "ELEKTRYCZNA"},
    {"ACOUSTIC", "ACÚSTICA", "ACOUSTIQUE", "AKUSTIK", "アコースティック", "АКУСТИКА", "ACÚSTICA",
     "अकूस्टिक", "原声吉他", "ACUSTICA", "AKOESTISCH", "AKUSTYCZNA"},
    {"< TUNINGS", "< AFINACIONES", "< ACCORDAGES", "< STIMMUNGEN", "< チューニング", "< СТРОИ",
     "< AFINAÇÕES", "< ट्यूनिंग", "< 调弦", "< ACCORDATURE", "< STEMMINGEN", "< STROJE"},
    {"LEFT-HANDED\nNECK", "MÁSTIL\nZURDO", "MANCHE\nGAUCHER", "HALS FÜR\nLINKSHÄNDER",
     "左利き用\nネック", "ГРИФ\nДЛЯ ЛЕВШИ", "BRAÇO\nCANHOTO", "बाएँ हाथ\nकी नेक", "左手\n琴颈",
     "MANICO\nMANCINO", "LINKSHANDIGE\nHALS", "GRYF DLA\nLEWORĘCZNYCH"},
    {"RIGHT-HANDED\nNECK", "MÁSTIL\nDIESTRO", "MANCHE\nDROITIER", "HALS FÜR\nRECHTSHÄNDER",
     "右利き用\nネック", "ГРИФ\nДЛЯ ПРАВШИ", "BRAÇO\nDESTRO", "दाएँ हाथ\nकी नेक", "右手\n琴颈",
     "MANICO\nDESTRO", "RECHTSHANDIGE\nHALS", "GRYF DLA\nPRAWORĘCZNYCH"},
}};
// clang-format on

constexpr bool everyCaptionWritten() {
    for (const CaptionRow& row : kFretboardCaptions) {
        for (std::string_view caption : row) {
            if (caption.empty()) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everyCaptionWritten(), "a fretboard caption lacks a language");

// The index of `lang` in kInterfaceLanguages; English's for any other code.
std::size_t captionLanguage(std::string_view lang);

// The caption in `lang`, English for a language outside the twelve.
std::string_view fretboardCaption(FretboardCaption caption, std::string_view lang);

// Help names the two highlighting modes by the words on their buttons, so a learner finds
// the button the help speaks of: the texts say kSameNotesMark and kMultiNotesMark where a
// mode's name goes, and this puts in the button's caption in `lang`, on one line.
inline constexpr std::string_view kSameNotesMark = "{SAME}";
inline constexpr std::string_view kMultiNotesMark = "{MULTI}";
// The left-handed neck switch is named the same way, by its caption that turns it on.
inline constexpr std::string_view kLeftHandedMark = "{LEFT}";
std::string withModeNames(std::string_view text, std::string_view lang);

// Gives each captioned control of a fretboard screen layer its look for `lang` (English for
// a language outside the twelve). The looks are made once per screen and language and shared.
// Defined with the screens' artwork, which owns the faces and boxes.
void applyFretboardCaptions(runtime::Node& layer, std::string_view lang);

} // namespace plectaro::artwork
