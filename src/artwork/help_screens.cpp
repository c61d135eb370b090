/*
 * Builds the two full-screen help pages, one on using the fretboard and one on open tunings. Each
 * page gets a backdrop, a header and one panel per language, all panels in the same place with
 * only the English one visible, so changing language is a matter of visibility and nothing is
 * redrawn. The words live in two constant tables that are checked at compile time against the
 * variant languages. From there a text passes through helpIn to helpPanelLook, which fills in the
 * mode names and fits each line, and addHelpPanel puts the finished look on the page.
 */
#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/look_kit.hpp"
#include "artwork/text_fit.hpp"
#include "model/fretboard_captions.hpp"
#include "model/language.hpp"
#include "model/variant_controls.hpp"

#include <array>
#include <string>

namespace plectaro::artwork {

namespace {

// A help text as drawn: a title and short lines (an empty line leaves a gap).
struct HelpText {
    // The key that helpIn and hasLanguage compare exactly, case included; it also tells
    // withModeNames which language's mode names to use.
    std::string_view lang;
    // Drawn as written: unlike the lines, a title does not pass through withModeNames, so it
    // cannot hold {SAME} or {MULTI}.
    std::string_view title;
    // Line breaks are chosen by hand, one entry per drawn line. A fifteenth line would not
    // compile, while a shorter text leaves empty views at the end: the open-tuning texts fill 12
    // places and the last two draw nothing.
    std::array<std::string_view, 14> lines;
};

// How to use the neck; shown on help page 1 and by the standard-tuning help on the neck.
// clang-format off
constexpr std::array<HelpText, 12> kFretboardHelp{{
    {"en", "Using the fretboard",
     {"Touch a fret or an open string:", "you hear its note and see its",
      "letter name, solfège name and", "frequency.", "",
      "Lock: turns dragging the neck", "on and off.",
      "{SAME}: lights every place", "that carries the touched note.",
      "{MULTI}: keeps every touched", "place lit.",
      "Capo: in the capo tunings, sets", "the capo at fret 1 to 4.",
      "Swipe up or down for more help."}},
    {"de", "Das Griffbrett benutzen",
     {"Tippe auf einen Bund oder eine", "leere Saite: Du hörst den Ton",
      "und siehst Tonnamen, Solmisation", "und Frequenz.", "",
      "Sperre: schaltet das Ziehen des", "Halses ein und aus.",
      "{SAME}: zeigt jede Stelle", "mit dem getippten Ton.",
      "{MULTI}: jede getippte", "Stelle bleibt markiert.",
      "Kapodaster: in den Kapo-Stimmungen", "auf Bund 1 bis 4 setzen.",
      "Wische hoch oder runter: mehr Hilfe."}},
    {"es", "Cómo usar el diapasón",
     {"Toca un traste o una cuerda al aire:", "oyes su nota y ves su nombre,",
      "su nombre en solfeo y su", "frecuencia.", "",
      "Bloqueo: activa o desactiva el", "arrastre del mástil.",
      "{SAME}: ilumina cada lugar", "con la nota tocada.",
      "{MULTI}: mantiene iluminado", "cada lugar tocado.",
      "Cejilla: en las afinaciones con", "cejilla, la pone en los trastes 1 a 4.",
      "Desliza arriba o abajo: más ayuda."}},
    {"fr", "Utiliser le manche",
     {"Touchez une case ou une corde à", "vide : vous entendez sa note et",
      "voyez son nom, son nom en solfège", "et sa fréquence.", "",
      "Verrou : active ou désactive le", "glissement du manche.",
      "{SAME} : éclaire chaque place", "qui porte la note touchée.",
      "{MULTI} : chaque place touchée", "reste éclairée.",
      "Capodastre : dans les accordages", "à capo, le place en case 1 à 4.",
      "Balayez l'écran pour plus d'aide."}},
    {"hi", "फ्रेटबोर्ड का उपयोग",
     {"किसी फ्रेट या खुले तार को छुएँ:", "आप उसका स्वर सुनते हैं और",
      "उसका नाम, सरगम नाम और", "आवृत्ति देखते हैं।", "",
      "लॉक: नेक को खींचना चालू", "या बंद करता है।",
      "{SAME}: छुए गए स्वर वाली", "हर जगह को रोशन करता है।",
      "{MULTI}: छुई गई हर जगह", "रोशन रहती है।",
      "कैपो: कैपो वाली ट्यूनिंग में", "उसे फ्रेट 1 से 4 पर लगाता है।",
      "और मदद के लिए स्वाइप करें।"}},
    {"it", "Usare la tastiera",
     {"Tocca un tasto o una corda a vuoto:", "senti la nota e vedi il suo nome,",
      "il nome in solfeggio e la", "frequenza.", "",
      "Blocco: attiva o disattiva il", "trascinamento del manico.",
      "{SAME}: illumina ogni punto", "con la nota toccata.",
      "{MULTI}: ogni punto toccato", "resta illuminato.",
      "Capotasto: nelle accordature con", "capotasto, lo mette ai tasti 1–4.",
      "Scorri su o giù per altro aiuto."}},
    {"ja", "指板の使い方",
     {"フレットか開放弦に触れると、", "音が鳴り、音名・階名・",
      "周波数が表示されます。", "", "",
      "ロック：ネックのドラッグを", "オン・オフします。",
      "{SAME}：触れた音と同じ音の", "場所をすべて光らせます。",
      "{MULTI}：触れた場所を", "光らせたままにします。",
      "カポ：カポ対応チューニングで", "1～4フレットに付けます。",
      "上下にスワイプすると続きへ。"}},
    {"nl", "De toets gebruiken",
     {"Raak een fret of een losse snaar", "aan: je hoort de noot en ziet de",
      "naam, de solmisatie en de", "frequentie.", "",
      "Slot: zet het slepen van de hals", "aan en uit.",
      "{SAME}: licht elke plek op", "met de aangeraakte noot.",
      "{MULTI}: elke aangeraakte plek", "blijft verlicht.",
      "Capo: in de capostemmingen zet je", "hem op fret 1 tot 4.",
      "Veeg omhoog of omlaag: meer hulp."}},
    {"pl", "Jak używać gryfu",
     {"Dotknij progu lub pustej struny:", "usłyszysz dźwięk i zobaczysz jego",
      "nazwę, nazwę solmizacyjną", "i częstotliwość.", "",
      "Blokada: włącza i wyłącza", "przeciąganie gryfu.",
      "{SAME}: podświetla każde", "miejsce z dotkniętym dźwiękiem.",
      "{MULTI}: dotknięte miejsca", "pozostają podświetlone.",
      "Kapodaster: w strojach z kapo", "ustawia go na progach 1–4.",
      "Przesuń w górę lub w dół: pomoc."}},
    {"pt", "Como usar o braço",
     {"Toque numa casa ou numa corda solta:", "você ouve a nota e vê o nome,",
      "o nome em solfejo e a frequência.", "", "",
      "Trava: liga e desliga o arrastar", "do braço.",
      "{SAME}: ilumina cada lugar", "com a nota tocada.",
      "{MULTI}: mantém iluminado", "cada lugar tocado.",
      "Capotraste: nas afinações com", "capotraste, vai das casas 1 a 4.",
      "Deslize para cima ou baixo: ajuda."}},
    {"ru", "Как пользоваться грифом",
     {"Коснитесь лада или открытой", "струны: вы услышите ноту и",
      "увидите её название, сольфеджио", "и частоту.", "",
      "Замок: включает и выключает", "прокрутку грифа.",
      "{SAME}: подсвечивает все", "места с этой нотой.",
      "{MULTI}: все нажатые места", "остаются подсвеченными.",
      "Каподастр: в строях с каподастром", "ставит его на лады 1–4.",
      "Проведите вверх или вниз: помощь."}},
    {"zh", "如何使用指板",
     {"触摸一个品格或空弦，", "即可听到音符，并看到",
      "音名、唱名和频率。", "", "",
      "锁定：开启或关闭", "拖动琴颈。",
      "{SAME}：点亮所有与", "所触音符相同的位置。",
      "{MULTI}：保持每个", "触摸过的位置亮着。",
      "变调夹：在可用变调夹的", "定弦中放在1至4品。",
      "上下滑动查看更多帮助。"}},
}};

// What an open tuning is; shown on help page 2 and by the open-tuning help on the neck.
constexpr std::array<HelpText, 12> kOpenTuningHelp{{
    {"en", "Open tunings",
     {"An open tuning sounds a chord", "when you strum the open strings.",
      "Lay one finger across all six", "strings at a fret and you play",
      "the same chord higher up.", "",
      "Alternate tunings such as Drop D", "or DADGAD retune a few strings",
      "for deeper basses and drones.", "",
      "Touch any fret to hear and see", "its note, as in standard tuning."}},
    {"de", "Offene Stimmungen",
     {"Eine offene Stimmung klingt als", "Akkord, wenn du die leeren Saiten",
      "anschlägst. Lege einen Finger quer", "über alle sechs Saiten eines",
      "Bundes: derselbe Akkord, höher.", "",
      "Stimmungen wie Drop D oder DADGAD", "ändern einige Saiten für tiefere",
      "Bässe und Bordunklänge.", "",
      "Tippe auf jeden Bund, um seinen", "Ton zu hören und zu sehen."}},
    {"es", "Afinaciones abiertas",
     {"Una afinación abierta suena como", "un acorde al rasguear las cuerdas",
      "al aire. Pon un dedo sobre las seis", "cuerdas de un traste y tocarás el",
      "mismo acorde más arriba.", "",
      "Afinaciones como Drop D o DADGAD", "cambian algunas cuerdas para",
      "bajos más graves y bordones.", "",
      "Toca cualquier traste para oír y", "ver su nota, como en la estándar."}},
    {"fr", "Accordages ouverts",
     {"Un accordage ouvert sonne comme", "un accord quand vous grattez les",
      "cordes à vide. Posez un doigt sur", "les six cordes d'une case : vous",
      "jouez le même accord plus haut.", "",
      "Des accordages comme Drop D ou", "DADGAD changent quelques cordes",
      "pour des basses plus graves.", "",
      "Touchez une case pour entendre et", "voir sa note, comme en standard."}},
    {"hi", "ओपन ट्यूनिंग",
     {"ओपन ट्यूनिंग में खुले तारों को", "बजाने पर एक कॉर्ड बजता है।",
      "किसी फ्रेट पर छहों तारों को एक", "उंगली से दबाएँ, और वही कॉर्ड",
      "ऊपर बजेगा।", "",
      "ड्रॉप D या DADGAD जैसी ट्यूनिंग", "कुछ तारों को बदलकर गहरा बास",
      "और ड्रोन देती हैं।", "",
      "किसी भी फ्रेट को छूकर उसका", "स्वर सुनें और देखें।"}},
    {"it", "Accordature aperte",
     {"Un'accordatura aperta suona un", "accordo sulle corde a vuoto.",
      "Appoggia un dito su tutte e sei", "le corde di un tasto e suoni lo",
      "stesso accordo più in alto.", "",
      "Accordature come Drop D o DADGAD", "cambiano alcune corde per bassi",
      "più profondi e bordoni.", "",
      "Tocca un tasto qualsiasi per", "sentire e vedere la sua nota."}},
    {"ja", "オープンチューニング",
     {"オープンチューニングでは、", "開放弦を弾くだけで和音が",
      "鳴ります。一本の指で六本の", "弦を押さえると、同じ和音を",
      "高い位置で弾けます。", "",
      "ドロップDやDADGADなどは", "一部の弦だけを変えて、",
      "低音やドローンを響かせます。", "",
      "どのフレットに触れても", "音を聞いて確かめられます。"}},
    {"nl", "Open stemmingen",
     {"Een open stemming klinkt als een", "akkoord op de losse snaren.",
      "Leg één vinger over alle zes", "snaren van een fret en je speelt",
      "hetzelfde akkoord hoger.", "",
      "Stemmingen als Drop D of DADGAD", "veranderen een paar snaren voor",
      "diepere bassen en bourdons.", "",
      "Raak een fret aan om zijn noot te", "horen en te zien."}},
    {"pl", "Stroje otwarte",
     {"Strój otwarty brzmi jak akord,", "gdy grasz na pustych strunach.",
      "Połóż palec na wszystkich sześciu", "strunach progu, a zagrasz",
      "ten sam akord wyżej.", "",
      "Stroje takie jak Drop D czy DADGAD", "zmieniają kilka strun dla",
      "niższego basu i burdonów.", "",
      "Dotknij dowolnego progu, aby", "usłyszeć i zobaczyć jego dźwięk."}},
    {"pt", "Afinações abertas",
     {"Uma afinação aberta soa como um", "acorde ao tocar as cordas soltas.",
      "Ponha um dedo sobre as seis cordas", "de uma casa e toca o mesmo",
      "acorde mais acima.", "",
      "Afinações como Drop D ou DADGAD", "mudam algumas cordas para baixos",
      "mais graves e bordões.", "",
      "Toque em qualquer casa para ouvir", "e ver a nota, como na padrão."}},
    {"ru", "Открытые строи",
     {"Открытый строй звучит аккордом,", "когда вы играете по открытым",
      "струнам. Положите палец на все", "шесть струн одного лада — и тот",
      "же аккорд зазвучит выше.", "",
      "Строи вроде Drop D или DADGAD", "меняют несколько струн ради",
      "более низкого баса и бурдона.", "",
      "Коснитесь любого лада, чтобы", "услышать и увидеть его ноту."}},
    {"zh", "开放定弦",
     {"开放定弦下，直接扫", "空弦就是一个和弦。",
      "用一根手指横按六根弦，", "就能在更高的位置",
      "弹出同一个和弦。", "",
      "降D或DADGAD等定弦", "只改变几根弦，",
      "带来更低的低音和持续音。", "",
      "触摸任意品格，", "即可听到并看到它的音符。"}},
}};
// clang-format on

constexpr double kPanelX = 30;
// With 900 below it the panel ends at 1020, inside the 1136-high stage.
constexpr double kPanelY = 120;
// With 30 on the left this leaves 30 on the right as well: 30 + 580 + 30 = 640.
constexpr double kPanelWidth = 580;
constexpr double kPanelHeight = 900;
// The step from one line to the next; the text box itself is 6 lower, which keeps neighbouring
// lines apart.
constexpr double kLineHeight = 50;

// Draws one language's panel as a single look, in coordinates that start at the panel's own
// corner, not the stage's. The frame, emblem, title and rule come first and the text lines are
// appended after them, so the text lies over the frame.
LookPtr helpPanelLook(const HelpText& help, std::string_view emblem) {
    runtime::Look look;
    look.width = kPanelWidth;
    look.height = kPanelHeight;
    // The emblem's circle ends at 24 + 56 = 80 and the title box starts at 90, so they never
    // touch. The title is fitted to 460 although its box is 470 wide, which leaves a little to
    // spare for the bold face.
    look.shapes = {
        outlined(
            gradientRect(0, 0, kPanelWidth, kPanelHeight, palette::NightLight, palette::Night, 28),
            palette::Brass, 2),
        outlined(ellipse(24, 22, 56, 56, palette::Night), palette::BrassLight, 2),
        text(24, 22, 56, 56, emblem, 30, palette::BrassLight, true),
        text(90, 20, 470, 60, help.title, fittedFontSize(help.title, 460, 36), palette::BrassLight,
             true),
        line(30, 100, kPanelWidth - 30, 100, palette::Brass, 2),
    };
    // The first line starts 24 below the rule at 100. With 14 lines the last one starts at 124 +
    // 13 * 50 = 774 and its box ends at 818, inside the panel's 900; a larger line height or more
    // lines must keep to that limit.
    double y = 124;
    for (std::string_view written : help.lines) {
        // An empty line adds no shape but still moves y on below, which is what makes the gap
        // between paragraphs.
        if (!written.empty()) {
            // The mode names go in before the size is fitted, because {SAME} and {MULTI} differ in
            // length from the names that are drawn. Fitting the written line would measure the
            // wrong text.
            const std::string lineText = withModeNames(written, help.lang);
            // Box and fit use the same width, 580 - 40 = 540. Each line is fitted alone, so one
            // long line does not shrink the others.
            look.shapes.push_back(text(20, y, kPanelWidth - 40, kLineHeight - 6, lineText,
                                       fittedFontSize(lineText, kPanelWidth - 40, 26),
                                       palette::Cream));
        }
        // Outside the test on purpose: moved inside it, the paragraphs would close up.
        y += kLineHeight;
    }
    // The look is completed as a local value and only then put under shared ownership, so no
    // holder sees it half filled.
    return std::make_shared<runtime::Look>(std::move(look));
}

// Usable at compile time, which the assertion below depends on.
constexpr bool hasLanguage(const std::array<HelpText, 12>& texts, std::string_view lang) {
    for (const HelpText& help : texts) {
        if (help.lang == lang) {
            return true;
        }
    }
    return false;
}

// English is asked for separately because its panel is made outside the loop over
// kVariantLanguages. The check covers languages only: an entry with an empty title or empty lines
// would still pass.
constexpr bool coversEveryVariant(const std::array<HelpText, 12>& texts) {
    for (std::string_view lang : kVariantLanguages) {
        if (!hasLanguage(texts, lang)) {
            return false;
        }
    }
    return hasLanguage(texts, kEnglish);
}

// Adding a variant language without writing both of its texts stops the build here. It also means
// that the lookups in buildHelpPage always find their own language and never reach the fallback in
// helpIn.
static_assert(coversEveryVariant(kFretboardHelp) && coversEveryVariant(kOpenTuningHelp));

// Returns a reference into the table it is given, so that table must outlive the use; both tables
// here are constants. If a language were listed twice, the first entry would win.
const HelpText& helpIn(const std::array<HelpText, 12>& texts, std::string_view lang) {
    for (const HelpText& help : texts) {
        if (help.lang == lang) {
            return help;
        }
    }
    // The fallback is the first entry, so English has to stay at the head of both tables.
    return texts.front();
}

// The help texts are only read: touches pass through them, so a swipe can start anywhere.
void addHelpPanel(runtime::Node& layer, std::string name, LookPtr look, bool shown) {
    // Every panel gets the same place and size, so two visible at once would lie on top of each
    // other; whoever shows one has to hide the rest.
    addPicture(layer, std::move(name), kPanelX, kPanelY, kPanelWidth, kPanelHeight, look).visible =
        shown;
}

// Makes one page as a new layer under screens. base is the English panel's name and the stem of
// the other panels' names, texts supplies the words, and emblem appears both in the header and on
// every panel.
void buildHelpPage(runtime::Node& screens, std::string_view layerName, std::string_view headerName,
                   std::string_view base, const std::array<HelpText, 12>& texts,
                   std::string_view emblem) {
    auto& layer = screens.add<runtime::Node>(std::string(layerName));
    // The backdrop's name is derived from the layer's, which gives the two pages different
    // backdrop names.
    addBackdrop(
        layer, std::string(layerName) + "Backdrop",
        makeLook(640, 1136, {gradientRect(0, 0, 640, 1136, palette::NightLight, palette::Night)}));
    addGoldHeader(layer, std::string(headerName), emblem);
    // Whether an underscore stands between base and language code is read from the variant
    // control's own record, so the names made here follow the same rule. The result is used
    // without a test: base must be a control that findVariantControl knows.
    bool underscore = findVariantControl(base)->underscore;
    // English keeps the bare base name and starts visible, so the page is readable before a
    // language has been applied.
    addHelpPanel(layer, std::string(base), helpPanelLook(helpIn(texts, kEnglish), emblem), true);
    // The variants are all made up front and hidden. Their names must come from variantName with
    // the same flag, since the name is what tells one panel from another.
    for (std::string_view lang : kVariantLanguages) {
        addHelpPanel(layer, variantName(base, lang, underscore),
                     helpPanelLook(helpIn(texts, lang), emblem), false);
    }
}

} // namespace

// Pairs each layer with its header, base name, table and emblem. The pairing of base and table
// matters most: swapped tables would still compile, as both have the same type, and put each text
// under the other's control names.
void buildHelpScreens(runtime::Node& screens) {
    buildHelpPage(screens, layers::Help1, controls::headers::help1Header,
                  controls::help::helpfretboardScreenTrans, kFretboardHelp, "?");
    buildHelpPage(screens, layers::Help2, controls::headers::help2Header,
                  controls::help::helpfretboardScreen_OPEN, kOpenTuningHelp, "♪");
}

} // namespace plectaro::artwork
