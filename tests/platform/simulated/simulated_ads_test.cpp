/*
 * Runs the simulated ad formats and play services on a runtime whose time the tests step with
 * advance, so a latency or a countdown can be checked to the millisecond. A format is created,
 * wired to an event log and loaded; its callbacks write to the log, which is then compared in
 * order. What the user would see is checked on the same runtime's stage, by finding the ad's node
 * by name, hit-testing points and tapping its controls.
 */
#include "platform/runtime/stage.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/simulated/simulated_ads.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plectaro::simulated {
namespace {

// What the three formats reported, in order: "banner loaded", "interstitial error 3", ...
struct Events {
    std::vector<std::string> log;
    // The callbacks capture this object by pointer, so it must stay in place while an ad can still
    // report. The tests declare their ads after the Network that holds it, so the ads are
    // destroyed first.
    void wire(services::BannerView& b) {
        b.onLoaded = [this] { log.push_back("banner loaded"); };
        b.onError = [this](int c) { log.push_back("banner error " + std::to_string(c)); };
    }
    void wire(services::Interstitial& i) {
        i.onLoaded = [this] { log.push_back("interstitial loaded"); };
        i.onError = [this](int c) { log.push_back("interstitial error " + std::to_string(c)); };
        i.onClosed = [this] { log.push_back("interstitial closed"); };
    }
    void wire(services::RewardedVideo& r) {
        r.onLoaded = [this] { log.push_back("rewarded loaded"); };
        r.onError = [this](int c) { log.push_back("rewarded error " + std::to_string(c)); };
        r.onClosed = [this] { log.push_back("rewarded closed"); };
        r.onReward = [this] { log.push_back("rewarded reward"); };
    }
};

struct Network {
    // A null pointer means online for good. Otherwise the probe reads the caller's bool afresh at
    // every call, so a test can change the network in mid-request, and the bool must outlive this
    // object.
    explicit Network(AdFill fill, bool* online = nullptr)
        : ads(runtime, {.fill = fill, .latencyMs = 300},
              [online] { return online == nullptr || *online; }) {}
    // The node must already be on the stage, since the result of find is dereferenced unchecked.
    runtime::Node& node(std::string_view name) { return *runtime.stage().find(name); }

    // Declared before ads because members are built in this order and the network's constructor is
    // handed the runtime; destruction then runs the other way round.
    runtime::Runtime runtime{1};
    SimulatedAdNetwork ads;
    Events events;
};

TEST(SimulatedAdNetwork, EachFillModeGivesItsLoadOrErrorEventAfterTheLatency) {
    struct Case {
        AdFill fill;
        bool online;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {AdFill::Fill, true, {"banner loaded", "interstitial loaded", "rewarded loaded"}},
        {AdFill::NoFill, true, {"banner error 3", "interstitial error 3", "rewarded error 3"}},
        {AdFill::Error, true, {"banner error 0", "interstitial error 0", "rewarded error 0"}},
        // Offline, every request fails with the network-error code, whatever the fill.
        {AdFill::Fill, false, {"banner error 2", "interstitial error 2", "rewarded error 2"}},
        {AdFill::NoFill, false, {"banner error 2", "interstitial error 2", "rewarded error 2"}},
    };
    for (const Case& c : cases) {
        // The Network needs a pointer to a plain bool, which the const case can't give, hence the
        // copy. It is declared before the Network so that it outlives it.
        bool online = c.online;
        Network n(c.fill, &online);
        EXPECT_TRUE(n.ads.supported());
        auto banner =
            n.ads.createBanner(services::BannerSize::Smart, "b", services::VerticalPlacement::Top,
                               services::HorizontalPlacement::Center);
        auto inter = n.ads.createInterstitial("i");
        auto rewarded = n.ads.createRewardedVideo();
        n.events.wire(*banner);
        n.events.wire(*inter);
        n.events.wire(*rewarded);
        banner->load();
        inter->load();
        rewarded->load("r");
        // One millisecond short of the 300 ms latency nothing may have been reported. The next
        // millisecond brings all three answers, in the order of the load calls.
        n.runtime.advance(299);
        EXPECT_TRUE(n.events.log.empty());
        n.runtime.advance(1);
        EXPECT_EQ(n.events.log, c.expected);
        // The expected log doubles as the source for the flags: entry 1 is the interstitial's and
        // entry 2 the rewarded video's, so a failed load must also leave isLoaded false.
        EXPECT_EQ(inter->isLoaded(), c.expected[1] == "interstitial loaded");
        EXPECT_EQ(rewarded->isLoaded(), c.expected[2] == "rewarded loaded");
        // Five more seconds would bring out a retry or a repeated callback, and either would push
        // the log past three entries.
        n.runtime.advance(5000);
        EXPECT_EQ(n.events.log.size(), 3u) << "one answer per request";
    }
}

TEST(SimulatedAdNetwork, TheNetworkAsItIsWhenTheAnswerComesDecides) {
    for (bool onlineAtTheEnd : {false, true}) {
        // Starting from the opposite state tells the two readings apart: a network that asked the
        // probe at load time would give the wrong event in both rounds.
        bool online = !onlineAtTheEnd;
        Network n(AdFill::Fill, &online);
        auto inter = n.ads.createInterstitial("i");
        n.events.wire(*inter);
        inter->load();
        n.runtime.advance(150);
        online = onlineAtTheEnd; // the probe answers while the request is on its way
        n.runtime.advance(150);
        EXPECT_EQ(n.events.log,
                  (std::vector<std::string>{onlineAtTheEnd ? "interstitial loaded"
                                                           : "interstitial error 2"}));
    }
}

TEST(SimulatedAdNetwork, UnsupportedOffersNoFormat) {
    // The answers are due at once: no format is created and no time passes before the questions.
    Network n(AdFill::Unsupported);
    EXPECT_FALSE(n.ads.supported());
    EXPECT_FALSE(n.ads.interstitialsSupported());
    EXPECT_FALSE(n.ads.rewardedVideosSupported());
}

TEST(SimulatedAdNetwork, TheBannerShowsAtTheTopAboveTheAppOnceItHasAnAd) {
    Network n(AdFill::Fill);
    // The app's button fills the top 200 units over the full width, so it also lies under the
    // point hit-tested below, and the banner has to win that point by its drawing order.
    runtime::Node& appButton = n.runtime.stage().overlay().add<runtime::Node>("appButton");
    appButton.width = 640;
    appButton.height = 200;
    auto banner =
        n.ads.createBanner(services::BannerSize::Smart, "b", services::VerticalPlacement::Top,
                           services::HorizontalPlacement::Center);
    runtime::Node& node = n.node(SimulatedAdNetwork::kBanner);
    // The wish to show is kept: after the load the banner appears without a second call to show.
    banner->show();
    EXPECT_FALSE(node.visibleOnStage()) << "nothing to show before an ad has loaded";
    banner->load();
    n.runtime.advance(300);
    EXPECT_TRUE(node.visibleOnStage());
    EXPECT_EQ(node.y, 0);
    EXPECT_EQ(node.x + node.width / 2, runtime::Stage::Width / 2);
    EXPECT_EQ(n.runtime.stage().hitTest(320, 40), &node) << "drawn above the app's overlay";
    banner->hide();
    EXPECT_FALSE(node.visibleOnStage());
    EXPECT_FALSE(banner->shown());
}

TEST(SimulatedAdNetwork, AnInterstitialCoversTheScreenUntilItsCloseControl) {
    Network n(AdFill::Fill);
    runtime::Node& appButton = n.runtime.stage().overlay().add<runtime::Node>("appButton");
    // The button spans y 500 to 700, so the point (320, 600) is its centre, and the hit tests
    // there tell whether the ad is in the way.
    appButton.y = 500;
    appButton.width = 640;
    appButton.height = 200;
    auto inter = n.ads.createInterstitial("i");
    n.events.wire(*inter);
    EXPECT_EQ(n.runtime.stage().hitTest(320, 600), &appButton) << "no ad on show, no ad in the way";
    // Showing with nothing loaded leaves the panel hidden and reports nothing; the full log at the
    // end has no entry for it.
    inter->show();
    EXPECT_FALSE(n.node(SimulatedAdNetwork::kInterstitial).visible) << "not loaded yet";
    inter->load();
    n.runtime.advance(300);
    inter->show();
    runtime::Node& panel = n.node(SimulatedAdNetwork::kInterstitial);
    EXPECT_TRUE(panel.visibleOnStage());
    EXPECT_FALSE(inter->isLoaded()) << "an ad is shown once";
    EXPECT_EQ(n.runtime.stage().hitTest(320, 600), &panel) << "the app beneath takes no touch";
    // The close control is looked up inside the panel, so a control of the same name in another ad
    // can't be tapped by mistake. Closing must both hide the panel and give the app its touches
    // back.
    touch::tap(n.runtime.stage(), *panel.find(SimulatedAdNetwork::kClose));
    EXPECT_FALSE(panel.visibleOnStage());
    EXPECT_EQ(n.runtime.stage().hitTest(320, 600), &appButton);
    EXPECT_EQ(n.events.log,
              (std::vector<std::string>{"interstitial loaded", "interstitial closed"}));
}

TEST(SimulatedAdNetwork, TheRewardedVideoRewardsAtTheEndOfItsCountdownAndNotWhenClosedBefore) {
    for (bool watchToTheEnd : {true, false}) {
        Network n(AdFill::Fill);
        auto rewarded = n.ads.createRewardedVideo();
        n.events.wire(*rewarded);
        rewarded->load("r");
        n.runtime.advance(300);
        rewarded->show();
        runtime::Node& panel = n.node(SimulatedAdNetwork::kRewarded);
        auto& countdown = *panel.findAs<runtime::TextField>(SimulatedAdNetwork::kRewardCountdown);
        EXPECT_TRUE(panel.visibleOnStage());
        EXPECT_EQ(countdown.text(), "Reward in 5 s");
        // The countdown lasts 5000 ms. One round stops a millisecond before its end, the other
        // with 3000 ms to go, and neither may have rewarded yet.
        n.runtime.advance(watchToTheEnd ? 4999 : 2000);
        EXPECT_EQ(n.events.log, (std::vector<std::string>{"rewarded loaded"}));
        if (watchToTheEnd) {
            n.runtime.advance(1);
            EXPECT_EQ(n.events.log.back(), "rewarded reward");
        }
        // The control works in both rounds, so the video can be closed during the countdown as
        // well as after it.
        touch::tap(n.runtime.stage(), *panel.find(SimulatedAdNetwork::kClose));
        // In the round closed early, a countdown that ran on would reach its end within these ten
        // seconds and add a late reward to the log.
        n.runtime.advance(10000);
        EXPECT_FALSE(panel.visibleOnStage());
        const std::vector<std::string> expected =
            watchToTheEnd
                ? std::vector<std::string>{"rewarded loaded", "rewarded reward", "rewarded closed"}
                : std::vector<std::string>{"rewarded loaded", "rewarded closed"};
        EXPECT_EQ(n.events.log, expected) << watchToTheEnd;
    }
}

TEST(SimulatedPlayServices, SucceedsOrFailsResolvablyWithAPlainDialog) {
    runtime::Runtime runtime{1};
    // Each service is built with the result it is to report, so no time has to pass before asking.
    SimulatedPlayServices fine(runtime, services::PlayServices::Success);
    EXPECT_EQ(fine.availability(), services::PlayServices::Success);
    SimulatedPlayServices failing(runtime, SimulatedPlayServices::kUpdateRequired);
    EXPECT_NE(failing.availability(), services::PlayServices::Success);
    EXPECT_TRUE(failing.isUserResolvableError(failing.availability()));
    EXPECT_FALSE(failing.isUserResolvableError(services::PlayServices::Success));
    failing.showErrorDialog(failing.availability());
    // Looked up only after showErrorDialog, so the test doesn't depend on the dialog being on the
    // stage earlier.
    runtime::Node& dialog = *runtime.stage().find(SimulatedPlayServices::kDialog);
    EXPECT_TRUE(dialog.visibleOnStage());
    touch::tap(runtime.stage(), *dialog.find(SimulatedPlayServices::kDialogButton));
    EXPECT_FALSE(dialog.visibleOnStage());
}

} // namespace
} // namespace plectaro::simulated
