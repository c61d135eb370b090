#include "services/reward_harness.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

constexpr double kSecond = 1000;
constexpr double kMinute = 60 * kSecond;

// One whole run of the free stand-alone edition, as a learner lives it: start, menus, an
// advertisement, the offer refused and then taken, ten ad-free minutes and their end, the
// house ads while offline, the about screen and the way out.
TEST(FreeEditionLife, FromStartToExit) {
    HeadlessApp h;
    h.start();
    AppState& s = h.state();
    EXPECT_EQ(textOf(h, "FreeOrPaid"), "Ads Version");
    for (int frames = 0; frames < 200 && h.position() != 53; ++frames) {
        h.runtime.frame();
    }
    ASSERT_EQ(h.position(), 53);
    EXPECT_EQ(h.fakes.analytics.views().back(), "Plectaro mainMenuGuitarStandAlone");

    // The network answers: every format has an ad.
    loadAll(h);
    openMenu(h);
    EXPECT_TRUE(h.fakes.ads.banner->isShown) << "the network banner past home";
    EXPECT_FALSE(visible(h, "houseBanners"));
    swipe(h, Stroke::Down);
    ASSERT_EQ(h.position(), 57);
    swipe(h, Stroke::Up);
    ASSERT_EQ(h.position(), 56);

    // A choice whose pick fails the gate goes straight to the neck.
    chooseStandardTuning(h, false);
    EXPECT_EQ(h.position(), 69);
    EXPECT_FALSE(visible(h, "rewardOffer"));
    tapFret(h, 1);
    EXPECT_GT(lastToneHz(h), 0.0);
    backToMenu(h);

    // The offer, refused: two minutes without it.
    chooseStandardTuning(h, true);
    ASSERT_TRUE(visible(h, "rewardOffer"));
    h.tap("rewardOfferExit");
    EXPECT_EQ(h.position(), 69);
    backToMenu(h);
    h.advance(kMinute);
    chooseStandardTuning(h, true);
    EXPECT_FALSE(visible(h, "rewardOffer"));
    ASSERT_TRUE(h.fakes.ads.interstitial->showing) << "the network interstitial instead";
    h.fakes.ads.interstitial->deliverClosed();
    EXPECT_EQ(h.position(), 69);
    h.fakes.ads.interstitial->deliverLoaded();
    h.advance(kMinute);
    backToMenu(h);

    // The offer, taken: the video, the notice, ten ad-free minutes.
    chooseStandardTuning(h, true);
    ASSERT_TRUE(visible(h, "rewardOffer"));
    earnReward(h);
    ASSERT_EQ(h.position(), 69);
    EXPECT_EQ(s.FREE, 0);
    EXPECT_TRUE(visible(h, "coinPaidOrReward"));
    h.advance(kSecond);
    EXPECT_EQ(textOf(h, "timeIndicator"), "Reward Time:- 09 min : 59 sec");
    EXPECT_FALSE(h.fakes.ads.banner->isShown);
    backToMenu(h);
    const int interstitialShows = h.fakes.ads.interstitial->shows;
    chooseStandardTuning(h, true);
    EXPECT_EQ(h.position(), 69) << "no ad and no offer during the minutes";
    EXPECT_EQ(h.fakes.ads.interstitial->shows, interstitialShows);
    backToMenu(h);
    h.tap("menubuttonG");
    EXPECT_TRUE(visible(h, "coinPaidOrReward2"));
    h.tap("ABOUT");
    EXPECT_EQ(h.app->onLayerAs<runtime::TextField>("aboutLayer", "payStatus").text(),
              "Reward Active No Ads");
    EXPECT_FALSE(h.app->onLayer("aboutLayer", "upGradeViewInst").visible);

    // Sent to the background, the minutes run on; they end on the about screen.
    h.stage().lifecycle(runtime::EventType::Deactivate);
    h.advance(10 * kMinute - kSecond); // the rest of the ten minutes
    h.stage().lifecycle(runtime::EventType::Activate);
    EXPECT_EQ(s.FREE, 1);
    EXPECT_EQ(s.REWARD_ACTIVE, 0);
    EXPECT_EQ(textOf(h, "timeIndicator"), "");
    EXPECT_FALSE(visible(h, "coinPaidOrReward"));
    EXPECT_EQ(s.askToWatchAgain, 1);

    // Offline: house ads stand in.
    h.fakes.ads.rewardedVideo->deliverLoaded();
    goOffline(h);
    h.tap("menubuttonG");
    openMenu(h);
    EXPECT_TRUE(visible(h, "houseBanners"));
    EXPECT_FALSE(h.fakes.ads.banner->isShown);
    chooseStandardTuning(h, true);
    ASSERT_EQ(h.position(), 69);
    ASSERT_TRUE(visible(h, "houseInterstitials")) << "the house interstitial over the neck";
    h.tap("addExitBtnInstance");
    EXPECT_FALSE(visible(h, "houseInterstitials"));
    EXPECT_EQ(h.position(), 69);
    EXPECT_TRUE(h.fakes.browser.opened.empty());
    h.tap("houseBanners");
    ASSERT_EQ(h.fakes.browser.opened.size(), 1u);
    EXPECT_TRUE(h.fakes.browser.opened[0].starts_with("https://play.google.com/"));

    // Back online, the about screen with its facts and the upgrade, then the way out.
    goOnline(h);
    backToMenu(h);
    h.tap("menubuttonG");
    h.tap("ABOUT");
    EXPECT_EQ(h.app->onLayerAs<runtime::TextField>("aboutLayer", "MYmanuf").text(), "Orvane Ltd");
    EXPECT_TRUE(visible(h, "heartRed"));
    h.tap(h.app->onLayer("aboutLayer", "upGradeViewInst"));
    EXPECT_EQ(h.fakes.browser.opened.back(), h.settings.upgradeUrlAnd);
    h.tap("menubuttonG");
    h.tap("exitbutton");
    EXPECT_EQ(h.fakes.lifecycle.exits, 1);
}

} // namespace
} // namespace plectaro
