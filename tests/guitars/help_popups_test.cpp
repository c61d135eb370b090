#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

runtime::Clip& popup(HeadlessApp& h, std::string_view name) {
    const auto top =
        h.position() == kElectric ? artwork::layers::ElectricTop : artwork::layers::AcousticTop;
    return dynamic_cast<runtime::Clip&>(h.app->onLayer(top, name));
}

bool shows(runtime::Clip& pop, std::string_view content) {
    runtime::Node* node = pop.find(content);
    return node != nullptr && node->visibleOnStage();
}

TEST(HelpPopups, HoldingOpensItAndLiftingClosesIt) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    runtime::Clip& pop = popup(h, "helpPopFretsButt_G");
    EXPECT_FALSE(shows(pop, "helpfretboardScreenTrans"));
    h.press(pop);
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 20);
    EXPECT_TRUE(shows(pop, "helpfretboardScreenTrans"));
    const runtime::Point away = touch::centreOf(fret(h, 0));
    h.stage().pointerMove(away.x, away.y);
    EXPECT_EQ(pop.currentLabel(), "HELPOUT") << "sliding off closes it";
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 40);
    EXPECT_FALSE(shows(pop, "helpfretboardScreenTrans"));
    h.stage().pointerUp(away.x, away.y);
}

TEST(HelpPopups, ATapOpensAndClosesAtOnce) {
    HeadlessApp h;
    openAcoustic(h, modes::E2);
    runtime::Clip& pop = popup(h, "helpPopFretsButt_GO");
    h.tap(pop);
    EXPECT_EQ(pop.currentLabel(), "HELPOUT");
    h.advanceFrames(30);
    EXPECT_EQ(pop.currentFrame(), 40);
    EXPECT_FALSE(pop.isPlaying());
}

TEST(HelpPopups, ContentFollowsTheLanguage) {
    struct Case {
        const char* device;
        int mode;
        const char* popupName;
        const char* shown;
        const char* english;
    };
    const Case cases[] = {
        {"ja_JP", modes::E5, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN_JA",
         "helpfretboardScreen_OPEN"},
        {"en_GB", modes::E5, "helpPopFretsButt_GO", "helpfretboardScreen_OPEN",
         "helpfretboardScreen_OPEN"},
        {"de_DE", modes::E1, "helpPopFretsButt_G", "helpfretboardScreenTransDE",
         "helpfretboardScreenTrans"},
        {"sv_SE", modes::E1, "helpPopFretsButt_G", "helpfretboardScreenTrans",
         "helpfretboardScreenTrans"},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.fakes.device.given.languageCode = c.device;
        openAcoustic(h, c.mode);
        runtime::Clip& pop = popup(h, c.popupName);
        h.press(pop);
        h.advanceFrames(30);
        EXPECT_TRUE(shows(pop, c.shown)) << c.device;
        EXPECT_EQ(shows(pop, c.english), std::string_view(c.shown) == c.english) << c.device;
        int visible = 0;
        for (const auto& content : pop.child("helpContent")->children()) {
            visible += content->visible ? 1 : 0;
        }
        EXPECT_EQ(visible, 1) << c.device;
        h.release(pop);
    }
}

TEST(HelpPopups, OneHandlerPerEventAfterManyEntries) {
    HeadlessApp h;
    openAcoustic(h, modes::E1);
    for (int i = 0; i < 4; ++i) {
        h.app->navigation->gotoLabel("capoE");
    }
    runtime::Clip& pop = popup(h, "helpPopFretsButt_G");
    for (auto type :
         {runtime::EventType::Press, runtime::EventType::RollOut, runtime::EventType::Click}) {
        EXPECT_EQ(pop.listenerCount(type), 1);
    }
}

} // namespace
} // namespace plectaro
