#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

using namespace testing;

// What the learner reads on a control: the text drawn in its current look.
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
    return text;
}

TEST(FretboardCaptions, FollowTheInterfaceLanguageOnBothGuitars) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "de";
    openAcoustic(h, modes::E1);
    ASSERT_EQ(h.position(), kAcoustic);
    ASSERT_EQ(h.state().lang, "de");
    EXPECT_EQ(caption(h, "SameNotesOnBtn"), "GLEICHE NOTEN\nZEIGEN");
    EXPECT_EQ(caption(h, "capoOn"), "KAPO\nABNEHMEN");
    EXPECT_EQ(caption(h, "unlocked"), "HALS FREIGEBEN");
    EXPECT_EQ(caption(h, "scrollStopped"), "HALS STEHT STILL");
    EXPECT_EQ(caption(h, "GOelectric"), "E-GITARRE");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ACOUSTIC"), "< STIMMUNGEN");

    tapOnScreen(h, "GOelectric");
    ASSERT_EQ(h.position(), kElectric);
    EXPECT_EQ(caption(h, "GOacoustic"), "AKUSTIK");
    EXPECT_EQ(caption(h, "MultiNotesOnBtn"), "NOTEN\nLEUCHTEN LASSEN");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ELECTRIC"), "< STIMMUNGEN");
}

TEST(FretboardCaptions, ALanguageOutsideTheTwelveReadsEnglish) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "sv";
    openAcoustic(h, modes::E1);
    ASSERT_EQ(h.position(), kAcoustic);
    EXPECT_EQ(caption(h, "SameNotesOnBtn"), "SHOW\nSAME NOTES");
    EXPECT_EQ(caption(h, "locked"), "LOCK NECK");
    EXPECT_EQ(caption(h, "GOelectric"), "ELECTRIC");
    EXPECT_EQ(caption(h, "GUITAR_BACK_ACOUSTIC"), "< TUNINGS");
}

} // namespace
} // namespace plectaro
