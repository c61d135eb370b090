/*
 * Holds the help for the fretboard screens as two tables, one for standard tuning and one for open
 * and alternate tunings, each in twelve languages. Button names are left as marks for
 * withModeNames to fill in: in English "{SAME}: every place" becomes "SHOW SAME NOTES: every
 * place". Marks must be kept letter for letter in a translation, since a misspelt one would stay
 * in the text. Rows carry their own language code and stand in another order than the captions, so
 * captionLanguage is no index here: it gives 1 for "es", while row 1 is "pt".
 */
#include "model/fretboard_help_texts.hpp"

#include "model/fretboard_captions.hpp"

namespace plectaro::artwork {

// clang-format off
const HelpTexts kStandardTuningHelp{{
    {"en", "Touch a fret or an open string to hear its note and see its name and frequency.\n"
           "{SAME}: every place of that note lights up.\n"
           "{MULTI}: each note you touch stays lit.\n"
           "Lock the neck to slide along a string; unlock it to scroll.\n"
           "{LEFT}: the neck and its open strings in a mirror, lowest string on the right."},
    {"pt", "Toque numa casa ou numa corda solta para ouvir a nota e ver o nome e a frequência.\n"
           "{SAME}: acendem-se todos os lugares dessa nota.\n"
           "{MULTI}: cada nota tocada fica acesa.\n"
           "Trave o braço para deslizar numa corda; destrave-o para rolar.\n"
           "{LEFT}: o braço e as cordas soltas espelhados, a corda mais grave à direita."},
    {"es", "Toca un traste o una cuerda al aire para oír la nota y ver su nombre y frecuencia.\n"
           "{SAME}: se iluminan todos los lugares de esa nota.\n"
           "{MULTI}: cada nota que tocas queda iluminada.\n"
           "Bloquea el mástil para deslizarte por una cuerda; desbloquéalo para desplazarlo.\n"
           "{LEFT}: el mástil y las cuerdas al aire en espejo, la cuerda más grave a la derecha."},
    {"ru", "Коснитесь лада или открытой струны, чтобы услышать ноту и увидеть её название и частоту.\n"
           "{SAME}: подсвечиваются все места этой ноты.\n"
           "{MULTI}: каждая нажатая нота остаётся подсвеченной.\n"
           "Заблокируйте гриф, чтобы скользить по струне; разблокируйте, чтобы прокручивать.\n"
           "{LEFT}: гриф и открытые струны зеркально, самая низкая струна справа."},
    {"fr", "Touchez une case ou une corde à vide pour entendre la note et voir son nom et sa fréquence.\n"
           "{SAME} : toutes les places de cette note s'allument.\n"
           "{MULTI} : chaque note touchée reste allumée.\n"
           "Verrouillez le manche pour glisser le long d'une corde ; déverrouillez-le pour le faire défiler.\n"
           "{LEFT} : le manche et les cordes à vide en miroir, la corde la plus grave à droite."},
    {"de", "Tippe auf einen Bund oder eine leere Saite, um den Ton zu hören und Namen und Frequenz zu sehen.\n"
           "{SAME}: alle Stellen dieses Tons leuchten auf.\n"
           "{MULTI}: jeder berührte Ton bleibt hell.\n"
           "Sperre den Hals, um über eine Saite zu gleiten; entsperre ihn zum Blättern.\n"
           "{LEFT}: Hals und leere Saiten gespiegelt, die tiefste Saite rechts."},
    {"ja", "フレットか開放弦に触れると音が鳴り、音名と周波数が表示されます。\n"
           "{SAME}：その音のすべての位置が光ります。\n"
           "{MULTI}：触れた音が光ったまま残ります。\n"
           "ネックをロックすると弦の上を指で滑らせて弾けます。ロックを外すとスクロールできます。\n"
           "{LEFT}：ネックと開放弦が左右反転し、最低音弦が右側になります。"},
    {"zh", "触摸品格或空弦即可听到音符，并看到音名和频率。\n"
           "{SAME}：该音符在指板上的所有位置都会亮起。\n"
           "{MULTI}：每个触摸过的音符都保持亮起。\n"
           "锁定琴颈可沿琴弦滑动弹奏；解锁后可滚动琴颈。\n"
           "{LEFT}：琴颈和空弦左右镜像，最低音弦在右侧。"},
    {"hi", "किसी फ्रेट या खुले तार को छुएँ: स्वर सुनाई देगा और उसका नाम व आवृत्ति दिखेगी।\n"
           "{SAME}: उस स्वर की हर जगह रोशन होती है।\n"
           "{MULTI}: छुआ गया हर स्वर रोशन रहता है।\n"
           "तार पर उँगली सरकाने के लिए गर्दन लॉक करें; स्क्रॉल करने के लिए अनलॉक करें।\n"
           "{LEFT}: नेक और खुले तार दर्पण की तरह उलटे, सबसे नीचा तार दाईं ओर।"},
    {"nl", "Raak een fret of een losse snaar aan om de noot te horen en de naam en frequentie te zien.\n"
           "{SAME}: elke plek van die noot licht op.\n"
           "{MULTI}: elke aangeraakte noot blijft verlicht.\n"
           "Vergrendel de hals om over een snaar te glijden; ontgrendel hem om te scrollen.\n"
           "{LEFT}: de hals en de losse snaren gespiegeld, de laagste snaar rechts."},
    {"it", "Tocca un tasto o una corda a vuoto per sentire la nota e vederne nome e frequenza.\n"
           "{SAME}: si illuminano tutte le posizioni di quella nota.\n"
           "{MULTI}: ogni nota toccata resta illuminata.\n"
           "Blocca il manico per scivolare lungo una corda; sbloccalo per scorrere.\n"
           "{LEFT}: il manico e le corde a vuoto a specchio, la corda più grave a destra."},
    {"pl", "Dotknij progu lub pustej struny, aby usłyszeć dźwięk i zobaczyć jego nazwę i częstotliwość.\n"
           "{SAME}: podświetlają się wszystkie miejsca tego dźwięku.\n"
           "{MULTI}: każdy dotknięty dźwięk pozostaje podświetlony.\n"
           "Zablokuj gryf, aby przesuwać palec po strunie; odblokuj, aby przewijać.\n"
           "{LEFT}: gryf i puste struny w lustrzanym odbiciu, najniższa struna po prawej."},
}};

// Each entry is one string of five lines, joined by the compiler from neighbouring literals; every
// line but the last needs its "\n", or it runs into the next. The third line explains the capo in
// place of {SAME}, which no entry here uses. Its wording depends on the steps in
// capo_families.cpp: the button starts at position 1 and each touch of the badge adds one, so a
// change there means changing twelve texts. After position 4 the badge leads back to 1, which the
// help leaves unsaid. In German "{MULTI}" is filled in as "NOTEN LEUCHTEN LASSEN".
const HelpTexts kOpenTuningHelp{{
    {"en", "Open and alternate tunings: the notes follow the tuning named at the top.\n"
           "Touch a fret or an open string to hear its note.\n"
           "Capo tunings: the capo button puts the capo on at fret 1; touch the capo badge on the neck to move it one fret on.\n"
           "{MULTI}: each note you touch stays lit.\n"
           "{LEFT}: the neck and its open strings in a mirror, lowest string on the right."},
    {"pt", "Afinações abertas e alternativas: as notas seguem a afinação indicada no topo.\n"
           "Toque numa casa ou numa corda solta para ouvir a nota.\n"
           "Com capotraste: o botão do capotraste coloca-o na casa 1; toque no símbolo do capotraste no braço para o avançar uma casa.\n"
           "{MULTI}: cada nota tocada fica acesa.\n"
           "{LEFT}: o braço e as cordas soltas espelhados, a corda mais grave à direita."},
    {"es", "Afinaciones abiertas y alternativas: las notas siguen la afinación indicada arriba.\n"
           "Toca un traste o una cuerda al aire para oír su nota.\n"
           "Con cejilla: el botón de la cejilla la pone en el traste 1; toca el símbolo de la cejilla en el mástil para moverla un traste.\n"
           "{MULTI}: cada nota que tocas queda iluminada.\n"
           "{LEFT}: el mástil y las cuerdas al aire en espejo, la cuerda más grave a la derecha."},
    {"ru", "Открытые и альтернативные строи: ноты соответствуют строю, указанному вверху.\n"
           "Коснитесь лада или открытой струны, чтобы услышать ноту.\n"
           "С каподастром: кнопка каподастра ставит его на первый лад; коснитесь значка каподастра на грифе, чтобы сдвинуть его на лад дальше.\n"
           "{MULTI}: каждая нажатая нота остаётся подсвеченной.\n"
           "{LEFT}: гриф и открытые струны зеркально, самая низкая струна справа."},
    {"fr", "Accordages ouverts et alternatifs : les notes suivent l'accordage indiqué en haut.\n"
           "Touchez une case ou une corde à vide pour entendre sa note.\n"
           "Avec capodastre : le bouton du capodastre le pose en case 1 ; touchez l'insigne du capodastre sur le manche pour l'avancer d'une case.\n"
           "{MULTI} : chaque note touchée reste allumée.\n"
           "{LEFT} : le manche et les cordes à vide en miroir, la corde la plus grave à droite."},
    {"de", "Offene und alternative Stimmungen: die Töne folgen der oben genannten Stimmung.\n"
           "Tippe auf einen Bund oder eine leere Saite, um den Ton zu hören.\n"
           "Mit Kapodaster: die Kapo-Taste setzt ihn in den 1. Bund; tippe auf das Kapo-Zeichen am Hals, um ihn einen Bund weiterzusetzen.\n"
           "{MULTI}: jeder berührte Ton bleibt hell.\n"
           "{LEFT}: Hals und leere Saiten gespiegelt, die tiefste Saite rechts."},
    {"ja", "オープン・変則チューニング：音は上に表示されたチューニングに従います。\n"
           "フレットか開放弦に触れると音が鳴ります。\n"
           "カポ付きチューニング：カポボタンで1フレットに付けます。ネック上のカポのマークに触れると1フレット進みます。\n"
           "{MULTI}：触れた音が光ったまま残ります。\n"
           "{LEFT}：ネックと開放弦が左右反転し、最低音弦が右側になります。"},
    {"zh", "开放和变体调弦：音符按照顶部显示的调弦计算。\n"
           "触摸品格或空弦即可听到音符。\n"
           "变调夹调弦：变调夹按钮把它夹在第1品；触摸琴颈上的变调夹标记可将其移到下一品。\n"
           "{MULTI}：每个触摸过的音符都保持亮起。\n"
           "{LEFT}：琴颈和空弦左右镜像，最低音弦在右侧。"},
    {"hi", "ओपन और वैकल्पिक ट्यूनिंग: स्वर ऊपर लिखी ट्यूनिंग के अनुसार होते हैं।\n"
           "स्वर सुनने के लिए किसी फ्रेट या खुले तार को छुएँ।\n"
           "कैपो ट्यूनिंग: कैपो बटन उसे पहले फ्रेट पर लगाता है; उसे एक फ्रेट आगे ले जाने के लिए गर्दन पर कैपो के चिह्न को छुएँ।\n"
           "{MULTI}: छुआ गया हर स्वर रोशन रहता है।\n"
           "{LEFT}: नेक और खुले तार दर्पण की तरह उलटे, सबसे नीचा तार दाईं ओर।"},
    {"nl", "Open en alternatieve stemmingen: de noten volgen de stemming die bovenaan staat.\n"
           "Raak een fret of een losse snaar aan om de noot te horen.\n"
           "Met capo: de capoknop zet hem op fret 1; raak het capoteken op de hals aan om hem een fret op te schuiven.\n"
           "{MULTI}: elke aangeraakte noot blijft verlicht.\n"
           "{LEFT}: de hals en de losse snaren gespiegeld, de laagste snaar rechts."},
    {"it", "Accordature aperte e alternative: le note seguono l'accordatura indicata in alto.\n"
           "Tocca un tasto o una corda a vuoto per sentirne la nota.\n"
           "Con capotasto: il pulsante del capotasto lo mette al primo tasto; tocca il simbolo del capotasto sul manico per spostarlo di un tasto.\n"
           "{MULTI}: ogni nota toccata resta illuminata.\n"
           "{LEFT}: il manico e le corde a vuoto a specchio, la corda più grave a destra."},
    {"pl", "Strój otwarty i alternatywny: dźwięki odpowiadają strojowi podanemu u góry.\n"
           "Dotknij progu lub pustej struny, aby usłyszeć dźwięk.\n"
           "Z kapodastrem: przycisk kapodastru zakłada go na 1. próg; dotknij znaku kapodastru na gryfie, aby przesunąć go o próg dalej.\n"
           "{MULTI}: każdy dotknięty dźwięk pozostaje podświetlony.\n"
           "{LEFT}: gryf i puste struny w lustrzanym odbiciu, najniższa struna po prawej."},
}};
// clang-format on

} // namespace plectaro::artwork
