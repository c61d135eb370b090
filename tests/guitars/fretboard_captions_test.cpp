#include "support/fretboard_path.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

using namespace testing;

// What the learner reads on a control: the words drawn in its current look, in order;
// where the lines break is the caption fitting's choice.
std::string caption(HeadlessApp& h, std::string_view control) {
    const runtime::Look* look = onScreen(h, control).currentLook();
    std::string text;
    if (look != nullptr) {
        for (const runtime::Shape& shape : look->shapes) {
            if (shape.kind == runtime::Shape::Kind::Text) {
                text += shape.text;
            }
        }
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

TEST(FretboardCaptions, FollowTheInterfaceLanguageOnBothGuitars) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "de";
    openAcoustic(h, modes::E1);
    ASSERT_EQ(h.position(), kAcoustic);
    ASSERT_EQ(h.state().lang, "de");
    EXPECT_EQ(caption(h, "SameNotesOnBtn"), "GLEICHE NOTEN ZEIGEN");
    EXPECT_EQ(caption(h, "capoOn"), "KAPO ABNEHMEN");
    EXPECT_EQ(caption(h, "unlocked"), "HALS FREIGEBEN");
    EXPECT_EQ(caption(h, "scrollStopped"), "HALS STEHT STILL");
    EXPECT_EQ(caption(h, "GOelectric"), "E-GITARRE");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ACOUSTIC"), "< STIMMUNGEN");

    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_EQ(caption(h, "GOacoustic"), "AKUSTIK");
    EXPECT_EQ(caption(h, "MultiNotesOnBtn"), "NOTEN LEUCHTEN LASSEN");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ELECTRIC"), "< STIMMUNGEN");
}

TEST(FretboardCaptions, ALanguageOutsideTheTwelveReadsEnglish) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "sv";
    openAcoustic(h, modes::E1);
    ASSERT_EQ(h.position(), kAcoustic);
    EXPECT_EQ(caption(h, "SameNotesOnBtn"), "SHOW SAME NOTES");
    EXPECT_EQ(caption(h, "locked"), "LOCK NECK");
    EXPECT_EQ(caption(h, "GOelectric"), "ELECTRIC");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ACOUSTIC"), "< TUNINGS");
}

// A translated caption keeps to its family's size while it can: it goes onto two lines
// before it shrinks, and never shrinks below 60 % of the family's size.
struct Family {
    const char* control;
    double size;
    double roomHeight; // the face's height less its margins
};
constexpr Family kButtonFamilies[] = {
    {"SameNotesOnBtn", 22, 68}, {"MultiNotesOnBtn", 22, 68}, {"locked", 22, 60},
    {"unlocked", 22, 60},       {"GOelectric", 22, 68},      {"GUITAR_BACK_ACOUSTIC", 22, 68},
    {"scrollStopped", 18, 36},
};
constexpr const char* kTwelve[] = {"en", "es", "fr", "de", "ja", "ru",
                                   "pt", "hi", "zh", "it", "nl", "pl"};
constexpr double kSmallestShare = 0.6;

int linesOf(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Words that a second line could take: longer than a sign such as "<".
int wordsOf(const std::string& text) {
    int words = 0;
    std::size_t length = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
            words += length > 2 ? 1 : 0;
            length = 0;
        } else {
            ++length;
        }
    }
    return words;
}

// Lines stand 1.2 sizes apart; a box of `roomHeight` holds two lines at the family's size
// or it does not, and only then may a caption shrink on one line.
void expectFamilySize(const runtime::Shape& caption, double familySize, const std::string& what,
                      double roomHeight) {
    const bool roomForTwoLines = 2 * familySize * 1.2 <= roomHeight;
    EXPECT_LE(caption.fontSize, familySize) << what;
    EXPECT_GE(caption.fontSize, familySize * kSmallestShare - 1e-9) << what << " shrank too far";
    EXPECT_LE(linesOf(caption.text), 3) << what;
    const bool couldWrap = roomForTwoLines && wordsOf(caption.text) > 1;
    if (caption.fontSize < familySize && couldWrap) {
        EXPECT_GE(linesOf(caption.text), 2) << what << " shrank before using a second line";
    }
    if (linesOf(caption.text) == 3) {
        EXPECT_GE(wordsOf(caption.text), 3) << what << " took a third line it did not need";
    }
}

TEST(FretboardCaptions, KeepTheirFamilysSizeInEveryLanguage) {
    for (const char* lang : kTwelve) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        openAcoustic(h, modes::E1);
        for (const Family& family : kButtonFamilies) {
            const runtime::Look* look = onScreen(h, family.control).currentLook();
            ASSERT_NE(look, nullptr);
            for (const runtime::Shape& shape : look->shapes) {
                if (shape.kind == runtime::Shape::Kind::Text) {
                    expectFamilySize(shape, family.size,
                                     std::string(lang) + " " + family.control + " \"" + shape.text +
                                         "\"",
                                     family.roomHeight);
                }
            }
        }
    }
}

// The tuning names on the menu buttons are one family at 30.
TEST(TuningNames, KeepTheirFamilysSizeInEveryLanguage) {
    constexpr double kNameSize = 30;
    constexpr double kNameX = 200; // the name stands right of the notes plate
    HeadlessApp h;
    h.startToHome();
    int names = 0;
    for (const char* layer : {"menu1Layer", "menu2Layer"}) {
        for (const auto& button : h.app->layer(layer).children()) {
            const runtime::Look* look = button->currentLook();
            if (look == nullptr || !button->buttonMode) {
                continue;
            }
            for (const runtime::Shape& shape : look->shapes) {
                if (shape.kind == runtime::Shape::Kind::Text && shape.x == kNameX) {
                    ++names;
                    expectFamilySize(shape, kNameSize, button->name + " \"" + shape.text + "\"",
                                     shape.h);
                }
            }
        }
    }
    EXPECT_EQ(names, 15 * 12) << "fifteen tunings in twelve languages";
}

} // namespace
} // namespace plectaro
