#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/stage.hpp"

#include <gtest/gtest.h>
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

TEST(HeadlessReachability, DeliversReportsOnlyWhileRunning) {
    ScriptedReachability monitor;
    std::vector<bool> heard;
    monitor.onStatus = [&](bool up) { heard.push_back(up); };
    monitor.report(true);
    monitor.start("https://example.com/ping", {200, 204}, 5000);
    monitor.report(false);
    monitor.report(true);
    monitor.stop();
    monitor.report(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(monitor.probeUrl, "https://example.com/ping");
    EXPECT_EQ(monitor.acceptedCodes, (std::vector<int>{200, 204}));
    EXPECT_EQ(monitor.starts, 1);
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

} // namespace
} // namespace plectaro::headless
