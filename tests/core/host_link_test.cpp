/*
 * Pins down when the app may talk to a host and what passes between them. Two conditions decide
 * it: whether the build is embedded (INDEPENDANT is 0) and whether a host exists (hosted), and the
 * tests cover three of their combinations. State flows in from the host's fields on a status
 * refresh. Requests flow out either as calls, which the fake host logs in order, or as writes to
 * its fields.
 */
#include "core/host_link.hpp"
#include "services/status_panel.hpp"
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

// FREE 0 and netStatus false are the reverse of what a stand-alone start leaves, so a refresh that
// copied nothing would be noticed.
services::HostFields rewardedHost() {
    services::HostFields f;
    f.REWARD_ACTIVE = 1;
    f.rewardVidWatchedInFull = 1;
    f.vidFullyViewed = 1;
    f.childAppInitiated = 1;
    f.adClosed = 1;
    f.FREE = 0;
    f.netWorkErrorText = {"oAf", 0xCC0000};
    f.timeIndicator = {"9:59", 0xFFFFFF};
    f.netStatus = false;
    f.wantsToWatch = 1;
    f.askToWatchAgain = 0;
    f.moreRewards = 1;
    f.urlMonitorIndicator = {"uM~", 0};
    return f;
}

TEST(HostLink, StatusRefreshCopiesTheHostsStateWhenEmbedded) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.start();
    // The fields are filled after start(), whose own refreshes have already run, so only the
    // explicit refresh below can bring these values in.
    h.fakes.host.fields() = rewardedHost();
    h.app->status->statusIndicatorsVis();
    const AppState& s = h.state();
    EXPECT_EQ(s.REWARD_ACTIVE, 1);
    EXPECT_EQ(s.rewardVidWatchedInFull, 1);
    EXPECT_EQ(s.vidFullyViewed, 1);
    EXPECT_EQ(s.childAppInitiated, 1);
    EXPECT_EQ(s.adClosed, 1);
    EXPECT_EQ(s.FREE, 0);
    EXPECT_FALSE(s.netStatus);
    EXPECT_EQ(s.wantsToWatch, 1);
    EXPECT_EQ(s.askToWatchAgain, 0);
    EXPECT_EQ(s.moreRewards, 1);
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("netWorkErrorText").text(), "oAf");
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("timeIndicator").text(), "9:59");
    EXPECT_EQ(h.app->controlAs<runtime::TextField>("urlMonitorIndicator").text(), "uM~");
    EXPECT_TRUE(h.control("timeIndicator").visible) << "reward time shows while it runs";
}

TEST(HostLink, StandAloneNeverReadsTheHost) {
    HeadlessApp h;
    h.hosted = true; // a host exists, but this build is not embedded
    h.start();
    h.fakes.host.fields() = rewardedHost();
    // Taking the count after the fields were filled means that only reads made by the refresh can
    // change it.
    int reads = h.fakes.host.fieldReads();
    h.app->status->statusIndicatorsVis();
    EXPECT_EQ(h.fakes.host.fieldReads(), reads);
    EXPECT_EQ(h.state().REWARD_ACTIVE, 0);
    h.app->host->WantsToWatchAdParent();
    EXPECT_TRUE(h.fakes.host.calls().empty());
    // Handing the app back is the one call a linked stand-alone build still makes.
    h.app->host->DestroySub();
    EXPECT_EQ(h.fakes.host.calls(), (std::vector<std::string>{"DestroySub"}));
}

TEST(HostLink, EveryAccessChecksTheLink) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = false; // embedded build started without a host
    h.start();
    HostLink& link = *h.app->host;
    EXPECT_FALSE(link.linked());
    // None of these calls may touch the host, because there is none. Getting through them without
    // a crash is most of the test, and FREE still being 1 at the end shows that the refresh kept
    // the app's own value.
    link.equaliseParentChildvars();
    link.WantsToWatchAdParent();
    link.DoesNotWantToWatchParent();
    link.CLOSE_REWARD_WON_NOTICE_PARENT();
    link.ActivateOfferParent();
    link.DestroySub();
    link.announceAdRedirect();
    link.mirrorInterstitialIndicator({"o", 0x00EE00});
    EXPECT_EQ(h.state().FREE, 1);
}

TEST(HostLink, EmbeddedOperationsReachTheHostInOrder) {
    HeadlessApp h;
    h.settings.INDEPENDANT = 0;
    h.hosted = true;
    h.start();
    HostLink& link = *h.app->host;
    link.WantsToWatchAdParent();
    link.DoesNotWantToWatchParent();
    link.CLOSE_REWARD_WON_NOTICE_PARENT();
    link.ActivateOfferParent();
    link.DestroySub();
    // The whole log is compared, so this also shows that an embedded start-up makes no host calls
    // of its own.
    EXPECT_EQ(h.fakes.host.calls(),
              (std::vector<std::string>{"WantsToWatchAdParent", "DoesNotWantToWatchParent",
                                        "CLOSE_REWARD_WON_NOTICE_PARENT", "ActivateOfferParent",
                                        "DestroySub"}));
    // These two write to the host's fields instead of making a logged call, so they are checked
    // through fields().
    link.announceAdRedirect();
    link.mirrorInterstitialIndicator({"p", 0xFF9900});
    EXPECT_EQ(h.fakes.host.fields().menuItemName, "AdRedirect");
    EXPECT_EQ(h.fakes.host.fields().admobIntReceiveIndicator.text, "p");
    EXPECT_EQ(h.fakes.host.fields().admobIntReceiveIndicator.color, 0xFF9900u);
}

} // namespace
} // namespace plectaro
