/*
 * Supplies the translated captions and sentences of the home and about screens as constant tables
 * that need no set-up at run time. Each table pairs the twelve language codes with text, in the
 * same order throughout. The header has to be included first: its extern declarations give these
 * constexpr definitions external linkage, and without them the names would stay private to this
 * file. One compile-time check near the end covers the six tables together.
 */
#include "model/text_tables.hpp"

namespace plectaro::texts {

// Every entry is shown exactly as written, trailing spaces included.
constexpr TwelveLanguageTable fretboardbook{{
    {"en", "6 STRING GUITAR"},
    {"es", "6 Cuerdas - Guitarra"},
    {"fr", "6 Cordes - Guitare"},
    {"de", "6-String-Gitarre"},
    {"ja", "6弦ギター"},
    {"ru", "6-струнная гитара"},
    {"pt", "6 Cordas - Guitarra"},
    {"hi", " "},
    {"zh", "6弦吉他"},
    {"it", "Chitarra 6 Corde"},
    {"nl", "6 Snarige Gitaar"},
    {"pl", "Gitara 6 Strun "},
}};

constexpr TwelveLanguageTable helpbook{{
    {"en", "HELP"},
    {"es", "AYUDA"},
    {"fr", "D'AIDE"},
    {"de", "HILFE"},
    {"ja", "手伝い"},
    {"ru", "Помогите"},
    {"pt", "AJUDA"},
    {"hi", " "},
    {"zh", "帮助"},
    {"it", "Aiuto"},
    {"nl", "Hulp"},
    {"pl", "POMOC"},
}};

constexpr TwelveLanguageTable aboutbook{{
    {"en", "ABOUT"},
    {"es", "SOBRE"},
    {"fr", "A PROPOS"},
    {"de", "ÜBER"},
    {"ja", "ついて"},
    {"ru", "о Vintrel"},
    {"pt", "SOBRE"},
    {"hi", " "},
    {"zh", "关于"},
    {"it", "Circa"},
    {"nl", "Over"},
    {"pl", "O VINTREL"},
}};

// Unlike the three captions above, this one has real text for Hindi, in Latin letters, so it does
// not rely on a picture.
constexpr TwelveLanguageTable menuBtTxt{{
    {"en", "MENU"},
    {"es", "MENÚ"},
    {"fr", "MENU"},
    {"de", "MENÜ"},
    {"ja", "メニュー"},
    {"ru", "МЕНЮ"},
    {"pt", "MENU"},
    {"hi", "MENU"},
    {"zh", "菜单"},
    {"it", "MENU"},
    {"nl", "MENU"},
    {"pl", "MENU"},
}};

// The line breaks in the Japanese, Hindi and Chinese entries belong to the text and split it in
// two; the other languages are written as one line.
constexpr TwelveLanguageTable upGrade{{
    {"en", "Upgrade Now to Ads Free Version ↓"},
    {"es", "Actualizar Ahora - No Hay Anuncios ↓"},
    {"fr", "Mettre à Jour - Pas de Publicités ↓"},
    {"de", "Jetzt Upgraden - Keine Werbung ↓"},
    {"ja", "今すぐアップグレード。\n広告なし。 ↓"},
    {"ru", "Обновите Сейчас - без Рекламы ↓"},
    {"pt", "Atualize Agora - Sem Anúncios ↓"},
    {"hi", "अभी अपग्रेड कर \nविज्ञापन नहीं ↓"},
    {"zh", "立即升级。\n无广告。 ↓"},
    {"it", "Aggiorna Ora - Senza Pubblicità ↓"},
    {"nl", "Upgrade Vandaag - Zonder Advertenties ↓"},
    {"pl", "Uaktualnij już dziś - Bez Reklam ↓"},
}};
// One sentence per language crediting the app's maker, Orvane Ltd, and the Plectaro team;
// the names stay in Latin letters in every language, as on the artwork.
constexpr TwelveLanguageTable aboutScreen{{
    {"en", "Plectaro is made by Orvane Ltd together with the Plectaro team."},
    {"es", "Plectaro está hecho por Orvane Ltd junto con el equipo de Plectaro."},
    {"fr", "Plectaro est conçu par Orvane Ltd avec l'équipe de Plectaro."},
    {"de", "Plectaro wird von Orvane Ltd gemeinsam mit dem Plectaro-Team entwickelt."},
    {"ja", "PlectaroはOrvane LtdがPlectaroチームと共に制作しています。"},
    {"ru", "Plectaro создаёт компания Orvane Ltd вместе с командой Plectaro."},
    {"pt", "O Plectaro é feito pela Orvane Ltd em conjunto com a equipe do Plectaro."},
    {"hi", ""},
    {"zh", "Plectaro由Orvane Ltd与Plectaro团队共同打造。"},
    {"it", "Plectaro è realizzato da Orvane Ltd insieme al team di Plectaro."},
    {"nl", "Plectaro is gemaakt door Orvane Ltd samen met het Plectaro-team."},
    {"pl", "Plectaro tworzy Orvane Ltd wraz z zespołem Plectaro."},
}};

// The check sits here because the tables' values are constants only in this file; the header
// declares them as extern const. A new table is covered only once it is named in this condition.
static_assert(isComplete(fretboardbook) && isComplete(helpbook) && isComplete(aboutbook) &&
              isComplete(menuBtTxt) && isComplete(aboutScreen) && isComplete(upGrade));

} // namespace plectaro::texts
