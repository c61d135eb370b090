/*
 * Holds five short advertising and reward texts, each in the same eight languages and the same
 * order. Each table is first written as a constexpr constant, so that isComplete can check it
 * while compiling, and is then copied into the const object that the header declares. Callers see
 * only those objects. A new text needs a table, a term in the static_assert, a definition at the
 * end and a declaration in the header; without the term its table goes unchecked.
 */
#include "model/ad_texts.hpp"

namespace plectaro::texts {

// clang-format off
constexpr EightLanguageTable kRewardDesc{{
    {"en", "minutes with no ads.\n"},
    {"es", "minutos sin anuncios.\n"},
    {"fr", "minutes sans annonces.\n"},
    {"de", "minuten ohne werbung.\n"},
    {"ja", "広告なしで分。\n"},
    {"ru", "минут без рекламы.\n"},
    {"pt", "minutos sem anúncios.\n"},
    {"zh", "分钟没有广告。\n"},
}};

// Each entry ends in a line break, so whatever is joined after it starts on a new line.
constexpr EightLanguageTable kCongrats{{
    {"en", "Congratulations you now have\n"},
    {"es", "Felicitaciones que ganó ..\n"},
    {"fr", "Félicitations vous avez gagné ..\n"},
    {"de", "Herzlichen glückwunsch sie gewonnen ..\n"},
    {"ja", "あなたが勝ったおめでとう。。\n"},
    {"ru", "поздравления вы выиграли ..\n"},
    {"pt", "Parabéns você ganhou..\n"},
    {"zh", "恭喜你赢了。。\n"},
}};

constexpr EightLanguageTable kOfferDesc{{
    {"en", "Watch a short video to receive .. \n"},
    {"es", "Vea un video corto para recibir .. \n"},
    {"fr", "Regarder une courte vidéo pour recevoir.. \n"},
    {"de", "Sehen sie sich ein kurzes video zu erhalten.. \n"},
    {"ja", "受信する短いビデオを見る 。。\n"},
    {"ru", "Смотреть короткое видео, чтобы получить .. \n"},
    {"pt", "Assista a um pequeno vídeo para receber .. \n"},
    {"zh", "观看短视频接收 。。?\n"},
}};

// No line break at the end here, unlike the three tables above; text joined after it would run on
// in the same line.
constexpr EightLanguageTable kConfirmOfferUsed{{
    {"en", "Use the green button to begin."},
    {"es", "Utilizar el símbolo verde para comenzar."},
    {"fr", "Utilisez le symbole vert pour commencer."},
    {"de", "Verwenden Sie das grüne Symbol, um zu beginnen."},
    {"ja", "開始する緑の記号を使用して。"},
    {"ru", "Используйте зеленый символ, чтобы начать."},
    {"pt", "Use o símbolo verde para começar."},
    {"zh", "使用绿色符号开始。"},
}};

constexpr EightLanguageTable kAdmobInitText{{
    {"en", "updating with relaunch"},
    {"es", "actualización y relanzamiento"},
    {"fr", "mise à jour et relance"},
    {"de", "aktualisieren & neustart"},
    {"ja", "更新と再起動"},
    {"ru", "Обновление и перезапуск"},
    {"pt", "atualizando e relançando"},
    {"zh", "更新-重新启动"},
}};
// clang-format on

static_assert(isComplete(kRewardDesc) && isComplete(kCongrats) && isComplete(kOfferDesc) &&
              isComplete(kConfirmOfferUsed) && isComplete(kAdmobInitText));

// A const object at namespace scope is private to its source file by default. The extern
// declarations in the included header are what let other files link to these five.
const EightLanguageTable rewardDesc = kRewardDesc;
const EightLanguageTable congrats = kCongrats;
const EightLanguageTable offerDesc = kOfferDesc;
const EightLanguageTable confirmOfferUsed = kConfirmOfferUsed;
const EightLanguageTable admobInitText = kAdmobInitText;

} // namespace plectaro::texts
