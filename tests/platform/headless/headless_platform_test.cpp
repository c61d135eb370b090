#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/stage.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace plectaro::headless {
namespace {

TEST(HeadlessBrowser, OpensWebAddressesAndRefusesEverythingElse) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/guitar?x=1&y=2", true},
        {"http://example.com", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://x; rm -rf /", false},
        {"https://example.com/a b", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://-oProxyCommand=evil", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/`id`", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"", false},
    };
    RecordingBrowser browser;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(browser.open(c.url), c.opens);
        EXPECT_EQ(services::isWebAddress(c.url), c.opens);
        (c.opens ? opened : refused).push_back(c.url);
    }
    EXPECT_EQ(browser.opened, opened);
    EXPECT_EQ(browser.refused, refused);
}

TEST(HeadlessPlatform, WiresEveryFakeAndTheHostOnlyWhenAsked) {
    HeadlessPlatform fakes;
    services::Platform alone = fakes.platform();
    EXPECT_EQ(alone.host, nullptr);
    services::Platform hosted = fakes.platform(true);
    EXPECT_EQ(hosted.host, &fakes.host);

    // What goes in through the interfaces is what the fakes hold.
    runtime::Stage stage;
    stage.setSound(hosted.sound);
    auto& fret = stage.screens().add<runtime::Clip>("fret", 2);
    fret.setFrameTone(2, services::Tone{196.0, services::Timbre::Electric});
    fret.gotoAndStop(2);
    hosted.sound->stopAll();
    hosted.sound->setVolume(0.5, 0.0);
    hosted.lifecycle->exit();
    hosted.memory->collectNow();
    hosted.host->DestroySub();
    ASSERT_EQ(fakes.sound.tones.size(), 1u);
    EXPECT_EQ(fakes.sound.tones[0].frequencyHz, 196.0);
    EXPECT_EQ(fakes.sound.stops, 1);
    EXPECT_EQ(fakes.sound.volume, 0.5);
    EXPECT_EQ(fakes.lifecycle.exits, 1);
    EXPECT_EQ(fakes.memory.collections, 1);
    EXPECT_EQ(fakes.host.calls(), std::vector<std::string>{"DestroySub"});
}

TEST(HeadlessReachability, EachMonitorReportsOnItsOwnOnceStarted) {
    using services::ReachabilityReport;
    ScriptedReachability reachability;
    auto first = reachability.createMonitor("https://example.com/ping", {200, 204});
    std::vector<ReachabilityReport> heard;
    first->onStatus = [&](ReachabilityReport r) { heard.push_back(r); };
    EXPECT_THROW(reachability.current().report(ReachabilityReport::Available), std::logic_error)
        << "a monitor that was never started cannot answer";
    first->start();
    first->setPollInterval(0);
    reachability.current().report(ReachabilityReport::Available);
    EXPECT_TRUE(first->available());

    auto second = reachability.createMonitor("https://example.com/ping", {200});
    second->start();
    ScriptedUrlMonitor& older = *reachability.monitors.front();
    older.report(ReachabilityReport::Unavailable);
    older.report(ReachabilityReport::Other);
    EXPECT_FALSE(first->available()) << "its own report decides, an Other report keeps it";
    EXPECT_EQ(heard, (std::vector<ReachabilityReport>{ReachabilityReport::Available,
                                                      ReachabilityReport::Unavailable,
                                                      ReachabilityReport::Other}));
    EXPECT_EQ(older.url, "https://example.com/ping");
    EXPECT_EQ(older.acceptedCodes, (std::vector<int>{200, 204}));
    EXPECT_EQ(older.calls, (std::vector<std::string>{"start", "poll 0"}));
    EXPECT_EQ(&reachability.current(), reachability.monitors.back());
    EXPECT_EQ(reachability.created, 2);
    second.reset();
    EXPECT_EQ(reachability.monitors.size(), 1u) << "a dropped monitor is forgotten";

    int changes = 0;
    reachability.onNetworkChange = [&] { ++changes; };
    reachability.networkChange();
    EXPECT_EQ(changes, 1);
}

TEST(HeadlessAds, ForgetsAdObjectsTheAppHasDestroyed) {
    ScriptedAdNetwork network;
    auto banner = network.createBanner(services::BannerSize::Smart, "unit",
                                       services::VerticalPlacement::Bottom,
                                       services::HorizontalPlacement::Center);
    auto interstitial = network.createInterstitial("inter");
    int closes = 0;
    interstitial->onClosed = [&] { ++closes; };
    ASSERT_NE(network.banner, nullptr);
    ASSERT_NE(network.interstitial, nullptr);
    interstitial->load();
    network.interstitial->deliverLoaded();
    EXPECT_TRUE(interstitial->isLoaded());
    interstitial->show();
    EXPECT_FALSE(interstitial->isLoaded());
    network.interstitial->deliverClosed();
    EXPECT_EQ(closes, 1);
    banner.reset();
    interstitial.reset();
    EXPECT_EQ(network.banner, nullptr);
    EXPECT_EQ(network.interstitial, nullptr);
}

// The fake keeps the network's order: answers need requests, closes need shows.
TEST(HeadlessAds, AnswersOnlyWhatWasAskedAndRecordsTheOrder) {
    ScriptedAdNetwork network;
    auto banner =
        network.createBanner(services::BannerSize::Smart, "b", services::VerticalPlacement::Top,
                             services::HorizontalPlacement::Center);
    std::vector<int> errors;
    banner->onError = [&](int code) { errors.push_back(code); };
    EXPECT_THROW(network.banner->deliverLoaded(), std::logic_error);
    banner->load();
    network.banner->deliverError(3);
    EXPECT_THROW(network.banner->deliverError(3), std::logic_error) << "one answer per request";
    EXPECT_EQ(errors, std::vector<int>{3});

    auto video = network.createRewardedVideo();
    int rewards = 0;
    video->onReward = [&] { ++rewards; };
    EXPECT_THROW(network.rewardedVideo->deliverReward(), std::logic_error);
    video->load("r");
    network.rewardedVideo->deliverLoaded();
    video->show();
    network.rewardedVideo->deliverReward();
    network.rewardedVideo->deliverClosed();
    EXPECT_THROW(network.rewardedVideo->deliverClosed(), std::logic_error);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(network.log,
              (std::vector<std::string>{"createBanner:b", "banner.load", "createRewardedVideo",
                                        "rewarded.load:r", "rewarded.show"}));

    network.failOn = "createInterstitial";
    EXPECT_THROW(network.createInterstitial("i"), std::runtime_error);
    banner->onError = nullptr;
    network.banner->failShowHide = true;
    EXPECT_THROW(banner->show(), std::runtime_error);
}

} // namespace
} // namespace plectaro::headless
