/*
 * Checks how the device's language settles into the app's lang and what the screens then show:
 * captions, Hindi pictures, about credits and help texts. The device code is given before
 * startToHome, since lang is settled at the first home entry, and the tests read the outcome from
 * the state and the controls. Hindi is the special case on home and about, where pictures stand in
 * for text and take the taps, so tests that open about or help choose the control to tap by
 * language.
 */
#include "artwork/artwork.hpp"
#include "screens/localisation.hpp"
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

// The named control has to be a text field, as it is read as one.
std::string textOf(HeadlessApp& h, const char* name) {
    return h.app->controlAs<runtime::TextField>(name).text();
}

TEST(HomeLanguage, DeviceLanguagesSettleAtTheFirstHomeEntry) {
    struct Case {
        const char* device;
        const char* lang;
        const char* title;
    };
    // Several codes share one target: gl, ca and eu become es, and be, uk, kk, tg and ky become
    // ru. A region such as the one in uk_UA does not survive into lang, and sv falls back to en.
    // Titles are compared whole, including the space that ends the Polish one.
    const Case cases[] = {
        {"gl_ES", "es", "6 Cuerdas - Guitarra"}, {"ca", "es", "6 Cuerdas - Guitarra"},
        {"eu", "es", "6 Cuerdas - Guitarra"},    {"be", "ru", "6-струнная гитара"},
        {"uk_UA", "ru", "6-струнная гитара"},    {"kk", "ru", "6-струнная гитара"},
        {"tg", "ru", "6-струнная гитара"},       {"ky", "ru", "6-струнная гитара"},
        {"sv_SE", "en", "6 STRING GUITAR"},      {"it_IT", "it", "Chitarra 6 Corde"},
        {"nl", "nl", "6 Snarige Gitaar"},        {"pl", "pl", "Gitara 6 Strun "},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.device;
        h.startToHome();
        EXPECT_EQ(h.state().lang, c.lang) << c.device;
        EXPECT_EQ(textOf(h, "fretboardbookTrans"), c.title) << c.device;
    }
}

TEST(HomeLanguage, ItalianDutchAndPolishKeepTheirCodeWhileAdTextsFallBackToEnglish) {
    for (const char* lang : {"it", "nl", "pl"}) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.startToHome();
        ASSERT_EQ(h.state().lang, lang);
        // The fallback to English shows only in the text returned. A lookup that wrote "en" back
        // to the state would fail the check on lang below.
        EXPECT_EQ(lookupEight(*h.state().offerDesc, h.state().lang),
                  "Watch a short video to receive .. \n")
            << lang;
        EXPECT_EQ(h.state().lang, lang) << "an eight-language lookup leaves lang alone";
    }
}

TEST(HomeLanguage, CaptionsOfAboutAndMenu) {
    struct Case {
        const char* lang;
        const char* about;
        const char* help;
        const char* menu;
    };
    for (const Case& c :
         {Case{"de", "ÜBER", "HILFE", "MENÜ"}, Case{"ru", "о Vintrel", "Помогите", "МЕНЮ"},
          Case{"en", "ABOUT", "HELP", "MENU"}}) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        h.startToHome();
        EXPECT_EQ(textOf(h, "aboutbookTrans"), c.about) << c.lang;
        EXPECT_EQ(textOf(h, "helpbookTrans"), c.help) << c.lang;
        EXPECT_EQ(textOf(h, "menuBtGTxt"), c.menu) << c.lang;
    }
}

TEST(HindiHome, PicturesTakeThePlaceOfTitleAboutAndHelp) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "hi_IN";
    h.fakes.device.given.resX = 1080;
    h.fakes.device.given.resY = 2160; // a row that moves the about and help buttons
    h.startToHome();
    EXPECT_FALSE(h.control("fretboardbookTrans").visible);
    EXPECT_TRUE(h.control("fretboardTxtHindi").visible);
    // The menu caption keeps the English wording in Hindi, unlike the three texts that pictures
    // replace.
    EXPECT_EQ(textOf(h, "menuBtGTxt"), "MENU");
    for (auto [button, picture] : {std::pair{"ABOUT", "aboutTxtHindi"}, {"HELP", "helpTxtHindi"}}) {
        EXPECT_FALSE(h.control(button).visible) << button;
        EXPECT_TRUE(h.control(picture).visible) << picture;
        // The hidden buttons are still laid out, so equal heights show that each picture moves
        // along with the button it replaces.
        EXPECT_DOUBLE_EQ(h.control(picture).y, h.control(button).y) << picture;
    }
    // With the buttons hidden, the pictures are what the user taps to reach about (60) and help
    // (63).
    h.tap("aboutTxtHindi");
    EXPECT_EQ(h.position(), 60);
    h.tap("menubuttonG");
    h.tap("helpTxtHindi");
    EXPECT_EQ(h.position(), 63);
}

TEST(HindiHome, OtherLanguagesShowTheTextsAndButtons) {
    HeadlessApp h;
    h.fakes.device.given.languageCode = "ja";
    h.startToHome();
    // Japanese stands for the languages that use text; the two lists together check that no text
    // shows along with its Hindi picture.
    for (const char* shown : {"fretboardbookTrans", "ABOUT", "HELP"}) {
        EXPECT_TRUE(h.control(shown).visible) << shown;
    }
    for (const char* hidden : {"fretboardTxtHindi", "aboutTxtHindi", "helpTxtHindi"}) {
        EXPECT_FALSE(h.control(hidden).visible) << hidden;
    }
}

TEST(AboutCredits, HindiShowsThePicture) {
    struct Case {
        const char* lang;
        const char* used;
        const char* hidden;
    };
    for (const Case& c : {Case{"hi", "aboutTransTxtHindi", "aboutScreenTrans"},
                          Case{"fr", "aboutScreenTrans", "aboutTransTxtHindi"}}) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        h.startToHome();
        // The ABOUT button is hidden on a Hindi home, so the tap has to go to its picture. The
        // std::string on one side makes this compare letters, not pointers.
        h.tap(c.lang == std::string("hi") ? "aboutTxtHindi" : "ABOUT");
        // The name tells which of the two credits was chosen; the other has to be hidden so that
        // only one shows.
        runtime::Node& used = h.app->localisation->aboutCredits();
        EXPECT_EQ(used.name, c.used) << c.lang;
        EXPECT_TRUE(used.visible) << c.lang;
        EXPECT_FALSE(h.control(c.hidden).visible) << c.lang;
    }
}

TEST(HelpTexts, EachPageShowsTheCopyOfTheLanguage) {
    struct Case {
        const char* lang;
        const char* page1;
        const char* page2;
    };
    const Case cases[] = {
        {"de", "helpfretboardScreenTransDE", "helpfretboardScreen_OPEN_DE"},
        {"zh", "helpfretboardScreenTransZH", "helpfretboardScreen_OPEN_ZH"},
        {"hi", "helpfretboardScreenTransHI", "helpfretboardScreen_OPEN_HI"},
        {"sv", "helpfretboardScreenTrans", "helpfretboardScreen_OPEN"},
        {"en", "helpfretboardScreenTrans", "helpfretboardScreen_OPEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.lang;
        h.startToHome();
        h.tap(h.state().lang == "hi" ? "helpTxtHindi" : "HELP");
        runtime::Node& page1 = h.app->layer(artwork::layers::Help1);
        for (const auto& control : page1.children()) {
            // The name without a suffix is the start of each other copy's name, so the prefix
            // gathers them all and the full name picks the one that may show. A second copy left
            // visible therefore fails too.
            if (control->name.starts_with("helpfretboardScreenTrans")) {
                EXPECT_EQ(control->visible, control->name == c.page1) << control->name;
            }
        }
        testing::swipe(h, testing::Stroke::Down);
        ASSERT_EQ(h.position(), 64);
        runtime::Node& page2 = h.app->layer(artwork::layers::Help2);
        for (const auto& control : page2.children()) {
            if (control->name.starts_with("helpfretboardScreen_OPEN")) {
                EXPECT_EQ(control->visible, control->name == c.page2) << control->name;
            }
        }
    }
}

} // namespace
} // namespace plectaro
