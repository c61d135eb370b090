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
// One sentence per language crediting the maker and the people who helped; the names stay
// in Latin letters in every language, as on the artwork.
constexpr TwelveLanguageTable aboutScreen{{
    {"en", "Plectaro was created by Teodor Marlin, with the help of Ilse Varnak, Ramon Keel and "
           "Oda Lindqvist."},
    {"es", "Plectaro fue creado por Teodor Marlin, con la ayuda de Ilse Varnak, Ramon Keel y "
           "Oda Lindqvist."},
    {"fr", "Plectaro a été créé par Teodor Marlin, avec l'aide d'Ilse Varnak, de Ramon Keel et "
           "d'Oda Lindqvist."},
    {"de", "Plectaro wurde von Teodor Marlin entwickelt, mit der Hilfe von Ilse Varnak, "
           "Ramon Keel und Oda Lindqvist."},
    {"ja", "PlectaroはIlse Varnak、Ramon Keel、Oda Lindqvistの協力のもと、Teodor Marlinによって"
           "制作されました。"},
    {"ru", "Plectaro создал Teodor Marlin, а помогали ему Ilse Varnak, Ramon Keel и "
           "Oda Lindqvist."},
    {"pt", "O Plectaro foi criado por Teodor Marlin, com a ajuda de Ilse Varnak, Ramon Keel e "
           "Oda Lindqvist."},
    {"hi", ""},
    {"zh", "Plectaro由Teodor Marlin创作，并得到了Ilse Varnak、Ramon Keel和Oda Lindqvist的帮助。"},
    {"it", "Plectaro è stato creato da Teodor Marlin, con l'aiuto di Ilse Varnak, Ramon Keel e "
           "Oda Lindqvist."},
    {"nl", "Plectaro is gemaakt door Teodor Marlin, met de hulp van Ilse Varnak, Ramon Keel en "
           "Oda Lindqvist."},
    {"pl", "Plectaro stworzył Teodor Marlin, a pomagali mu Ilse Varnak, Ramon Keel i "
           "Oda Lindqvist."},
}};

static_assert(isComplete(fretboardbook) && isComplete(helpbook) && isComplete(aboutbook) &&
              isComplete(menuBtTxt) && isComplete(aboutScreen) && isComplete(upGrade));

} // namespace plectaro::texts
