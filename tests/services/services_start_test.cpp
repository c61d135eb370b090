/*
 * Checks what the services have set up once the app has started: the ad unit ids, the analytics
 * tracker and the language tables of the ad texts. The tests fill in the faked device and the
 * settings first, start the app and then read its state, since the choices are made during the
 * start.
 */
#include "services/ad_setup.hpp"
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

TEST(AdUnits, ChosenByEditionTestModeAndPlatform) {
    struct Case {
        int free;
        int testAds;
        const char* versionS;
        std::string banner;
    };
    BuildSettings live;
    // The platform is told by the start of the version text. An id of "0" stands for no unit, and
    // it comes out both for the paid edition and for a TEST_ADS value that is neither 0 nor 1.
    const Case cases[] = {
        {1, 1, "AND 34,0,0,1", "ca-app-pub-3940256099942544/6300978111"},
        {1, 1, "IOS 17,0,0,1", "ca-app-pub-3940256099942544/2934735716"},
        {1, 0, "AND 34,0,0,1", live.androidBannerUnit},
        {1, 0, "IOS 17,0,0,1", live.iosBannerUnit},
        {0, 1, "AND 34,0,0,1", "0"},
        {1, 7, "AND 34,0,0,1", "0"},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        h.settings.FREE = c.free;
        h.settings.TEST_ADS = c.testAds;
        h.fakes.device.given.versionS = c.versionS;
        h.start();
        EXPECT_EQ(h.state().admobBannerId, c.banner) << c.free << c.testAds << c.versionS;
        // Without a banner unit the other two formats must have none either.
        if (c.banner == "0") {
            EXPECT_EQ(h.state().admobIntersId, "0");
            EXPECT_EQ(h.state().admobRewarded, "0");
        }
    }
}

TEST(Analytics, SetUpAndScreenViews) {
    HeadlessApp h;
    h.start();
    EXPECT_EQ(h.fakes.analytics.propertyId, h.settings.ANALYTICS_PROPERTY_ID);
    ASSERT_TRUE(h.fakes.analytics.recording);
    EXPECT_TRUE(h.fakes.analytics.recording->advertisingId);
    EXPECT_TRUE(h.fakes.analytics.recording->exceptionReporting);
    EXPECT_EQ(h.fakes.analytics.dispatchPeriod, 1);
    EXPECT_EQ(h.state().referrer, h.fakes.analytics.referrer);
    EXPECT_TRUE(h.fakes.analytics.views().empty()) << "the start value is never sent";

    // Without analytics support there is no tracker, and going on to home must work without one.
    HeadlessApp without;
    without.fakes.analytics.isSupported = false;
    without.startToHome();
    EXPECT_FALSE(without.state().tracker);
    EXPECT_TRUE(without.fakes.analytics.views().empty());
}

} // namespace
} // namespace plectaro

namespace plectaro {
namespace {

TEST(AdTexts, EightLanguageTablesGiveEnglishWithoutChangingLang) {
    for (const char* lang : {"hi", "it", "nl", "pl"}) {
        testing::HeadlessApp h;
        h.fakes.device.given.languageCode = lang;
        h.start();
        ASSERT_NE(h.state().offerDesc, nullptr);
        // The lookup falls back to English for these languages, while lang keeps its value for the
        // rest of the interface.
        EXPECT_EQ(lookupEight(*h.state().offerDesc, h.state().lang),
                  "Watch a short video to receive .. \n");
        EXPECT_EQ(lookupEight(*h.state().admobInitText, h.state().lang), "updating with relaunch");
        EXPECT_EQ(h.state().lang, lang);
    }
    testing::HeadlessApp de;
    // A code with a region still finds the German text.
    de.fakes.device.given.languageCode = "de_AT";
    de.start();
    EXPECT_EQ(lookupEight(*de.state().congrats, de.state().lang),
              "Herzlichen glückwunsch sie gewonnen ..\n");
}

} // namespace
} // namespace plectaro
