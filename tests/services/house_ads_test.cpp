/*
 * Runs the app without an ad network, so that its own house ads appear, and checks which picture
 * is drawn, which store page a touch opens and where the app is afterwards. Draws are made
 * predictable by seeding the runtime's random numbers shortly before the action that draws. The
 * number drawn selects both the clip's frame and the promotion slot, and the fake browser records
 * the resulting address. One test loads the network's ads instead, to show that a hidden house
 * banner draws nothing.
 */
#include "reward_harness.hpp"
#include "services/house_ads.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using namespace testing;

// A seed whose first draw over `count` pictures gives `pick`.
std::uint64_t seedForPick(int count, int pick) {
    // Tries seeds from 1 upwards until the first draw fits, so pick has to lie in 1 to count or
    // the loop never ends. For count 12 and pick 3 the draw must be at least 2/12 and below 3/12:
    // the product is cut to 2 and 1 is added. The draw under test must be the first one after
    // seeding, since an earlier one would use up the number.
    for (std::uint64_t seed = 1;; ++seed) {
        runtime::Random r(seed);
        if (static_cast<int>(r.next() * count) + 1 == pick) {
            return seed;
        }
    }
}

// The free edition on a device without the ad network: house ads stand in everywhere.
void startWithoutAdNetwork(HeadlessApp& h, const char* versionS = "AND 34,0,0,1") {
    h.fakes.ads.isSupported = false;
    h.fakes.device.given.versionS = versionS;
    h.startToHome();
}

void houseInterstitialOverTheNeck(HeadlessApp& h) {
    startWithoutAdNetwork(h);
    openMenu(h);
    chooseStandardTuning(h, true);
    ASSERT_EQ(h.position(), 69);
    ASSERT_TRUE(visible(h, "houseInterstitials"));
}

TEST(HouseInterstitial, CoversTheFretboardAndItsCloseButtonLeavesTheAppThere) {
    HeadlessApp h;
    houseInterstitialOverTheNeck(h);
    const int pick = h.state().randHouseInt;
    EXPECT_GE(pick, 1);
    EXPECT_LE(pick, 6);
    EXPECT_EQ(dynamic_cast<runtime::Clip&>(h.control("houseInterstitials")).currentFrame(), pick);
    EXPECT_TRUE(visible(h, "addExitBtnInstance"));
    // A finger on the neck lands on the house ad, not on a fret.
    runtime::Node& fret = *h.state().fretboardArr.at(0);
    runtime::Point p = touch::centreOf(fret);
    EXPECT_EQ(h.stage().hitTest(p.x, p.y), &h.control("houseInterstitials"));

    h.tap("addExitBtnInstance");
    EXPECT_FALSE(visible(h, "houseInterstitials"));
    EXPECT_EQ(h.position(), 69);
    EXPECT_TRUE(h.fakes.browser.opened.empty()) << "closing opens no address";
    EXPECT_TRUE(h.fakes.browser.refused.empty());
    EXPECT_EQ(h.stage().hitTest(p.x, p.y), &fret) << "the neck takes touches again";
}

TEST(HouseInterstitial, TouchOpensTheSlotOfItsPictureAndStaysOnTheScreen) {
    BuildSettings defaults;
    for (int pick = 1; pick <= 6; ++pick) {
        SCOPED_TRACE(pick);
        HeadlessApp h;
        startWithoutAdNetwork(h);
        openMenu(h);
        // Seeded after openMenu, since the menu draws its banner picture from the same numbers and
        // would use up the first one.
        h.runtime.seedRandom(seedForPick(12, pick));
        h.tap("GuitarElectric");
        ASSERT_TRUE(visible(h, "houseInterstitials"));
        h.tap("houseInterstitials");
        // Pictures count from 1 and the address list from 0, so picture 6 opens entry 5.
        EXPECT_EQ(h.fakes.browser.opened,
                  std::vector<std::string>{defaults.androidPromotionUrls.at(pick - 1)});
        EXPECT_EQ(h.state().AdUrl, defaults.androidPromotionUrls.at(pick - 1));
        EXPECT_FALSE(visible(h, "houseInterstitials"));
        EXPECT_EQ(h.position(), 69);
    }
}

TEST(HouseInterstitial, PicksSevenToTwelveNeverShow) {
    for (int pick = 7; pick <= 12; ++pick) {
        HeadlessApp h;
        startWithoutAdNetwork(h);
        openMenu(h);
        h.runtime.seedRandom(seedForPick(12, pick));
        h.tap("GuitarElectric");
        // The draw runs over 12 numbers but only 1 to 6 have a picture to show, so half of them
        // lead straight to the neck. The number is stored even then.
        EXPECT_EQ(h.state().randHouseInt, pick);
        EXPECT_FALSE(visible(h, "houseInterstitials")) << pick;
        EXPECT_EQ(h.position(), 69);
    }
}

TEST(HouseBanner, EachPickOpensTheStorePageOfItsSlotOnEitherPlatform) {
    // pick -> promotion slot, as the house banner's pictures promise.
    const int slotOfPick[] = {0, 1, 2, 3, 4, 5, 6, 5};
    BuildSettings defaults;
    for (bool ios : {false, true}) {
        for (int pick = 1; pick <= 7; ++pick) {
            SCOPED_TRACE((ios ? "iOS pick " : "Android pick ") + std::to_string(pick));
            HeadlessApp h;
            startWithoutAdNetwork(h, ios ? "IOS 17,0,0,1" : "AND 34,0,0,1");
            // Menu page 1 shows the house banner and draws its picture.
            h.runtime.seedRandom(seedForPick(7, pick));
            openMenu(h);
            ASSERT_TRUE(visible(h, "houseBanners"));
            ASSERT_EQ(h.state().randHouseBan, pick);
            EXPECT_EQ(dynamic_cast<runtime::Clip&>(h.control("houseBanners")).currentFrame(), pick);
            h.tap("houseBanners");
            const auto& urls = ios ? defaults.iosPromotionUrls : defaults.androidPromotionUrls;
            // Pick 7 has no slot of its own: it maps to slot 5, which is entry 4 of the platform's
            // list.
            EXPECT_EQ(h.fakes.browser.opened,
                      std::vector<std::string>{urls.at(slotOfPick[pick] - 1)});
            EXPECT_TRUE(visible(h, "houseBanners")) << "the banner stays";
            EXPECT_EQ(h.state().randHouseBan, pick) << "and keeps its picture";
            EXPECT_EQ(h.position(), 56);
        }
    }
}

TEST(HouseBanner, PickSevenOnAndroidOpensTheGooglePlayPageOfSlotFive) {
    HeadlessApp h;
    startWithoutAdNetwork(h);
    h.runtime.seedRandom(seedForPick(7, 7));
    openMenu(h);
    h.tap("houseBanners");
    // The address is written out here, so a change to the default list is noticed, which a
    // comparison with the defaults themselves can't do.
    EXPECT_EQ(h.fakes.browser.opened,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.orvane.mandolin"});
}

TEST(HouseBanner, ShownBeforeAnyDrawItOpensThePageOfItsFirstPicture) {
    HeadlessApp h;
    startWithoutAdNetwork(h);
    openMenu(h);
    h.state().randHouseBan = 0; // as a banner that is visible before its first draw
    auto& banner = dynamic_cast<runtime::Clip&>(h.control("houseBanners"));
    // With 0 stored and frame 1 showing, a touch still opens the first slot's page, although 0
    // belongs to no slot.
    banner.gotoAndStop(1);
    h.tap(banner);
    EXPECT_EQ(h.fakes.browser.opened,
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.orvane.ukulele"});
}

TEST(HouseAds, AnEmptyOrForeignAddressNeverReachesTheBrowser) {
    HeadlessApp h;
    startWithoutAdNetwork(h);
    openMenu(h);
    chooseStandardTuning(h, true);
    // A picture without a slot leaves the address the home screen emptied.
    h.state().randHouseInt = 9;
    ASSERT_EQ(h.state().AdUrl, "");
    h.tap("houseInterstitials");
    EXPECT_FALSE(visible(h, "houseInterstitials"));
    EXPECT_TRUE(h.fakes.browser.opened.empty());
    EXPECT_TRUE(h.fakes.browser.refused.empty()) << "refused before the platform";

    // Pick 1 leads to entry 0, which now holds a script instead of a web address. Both browser
    // lists stay empty, so the app turns it down before calling the browser.
    h.state().androidPromotionUrls[0] = "javascript:alert(1)";
    h.state().randHouseBan = 1;
    h.tap("houseBanners");
    EXPECT_TRUE(h.fakes.browser.opened.empty());
    EXPECT_TRUE(h.fakes.browser.refused.empty());
}

TEST(HouseBanner, NewPictureOnMenuAboutAndHelpEntriesWhileShown) {
    HeadlessApp h;
    startWithoutAdNetwork(h);
    std::vector<int> draws;
    auto count = [&] { draws.push_back(h.state().randHouseBan); };
    h.runtime.seedRandom(seedForPick(7, 3));
    openMenu(h); // 56 draws
    count();
    h.tap("menubuttonG");
    h.runtime.seedRandom(seedForPick(7, 6));
    h.tap("ABOUT"); // 60 draws
    count();
    h.tap("menubuttonG");
    h.runtime.seedRandom(seedForPick(7, 2));
    h.tap("HELP"); // 63 draws
    count();
    // Seeded for 5 so that a draw on this page would be noticed; the recorded value stays 2.
    h.runtime.seedRandom(seedForPick(7, 5));
    swipe(h, Stroke::Down); // 64 does not
    count();
    EXPECT_EQ(draws, (std::vector<int>{3, 6, 2, 2}));
}

TEST(HouseBanner, HiddenBannerDrawsNoPicture) {
    HeadlessApp h;
    h.startToHome();
    loadAll(h); // the network banner stands where the house banner would
    openMenu(h);
    h.tap("menubuttonG");
    h.tap("ABOUT");
    h.tap("menubuttonG");
    h.tap("HELP");
    EXPECT_FALSE(visible(h, "houseBanners"));
    // The number is still 0, as before a first draw, so neither the menu nor about nor help drew
    // one.
    EXPECT_EQ(h.state().randHouseBan, 0);
}

} // namespace
} // namespace plectaro
