/*
 * Runs the desktop application in-process, with window, renderer, runtime, audio and platform
 * services joined together. A test adjusts the profile first, then builds a DesktopApp from it,
 * the runtime and the sound engine, since the profile is read from there on. The loop is steered
 * through the afterFrame hook or through SDL events queued before run(), which blocks until
 * something ends it and returns the exit code. The runtime and engine belong to the fixture and
 * outlive the app, so the app must detach from them when it goes.
 */
#include "platform/desktop/curl_reachability.hpp"
#include "platform/desktop/desktop_app.hpp"
#include "platform/desktop/renderer.hpp"
#include "platform/runtime/event.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace plectaro::desktop {
namespace {

namespace fs = std::filesystem;

// Windows open on SDL's offscreen driver and sound goes to its dummy driver, which pulls
// buffers at the real rate: the whole loop runs without a display or a sound card.
class DesktopAppTest : public ::testing::Test {
protected:
    // The drivers must be chosen before a DesktopApp starts SDL. The last argument overwrites
    // values already set, including one left by an earlier test.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        profile.window = PixelSize{360, 640};
        profile.os = "Linux test";
        profile.cpu = "x86_64";
    }

    // Ends the run from inside it after a number of frames.
    static void exitAfter(DesktopApp& desktop, int frames) {
        // The counter is shared with the stored hook, which runs after this function has returned.
        // frames must be at least 1: starting from 0, the first decrement gives -1 and the exit is
        // never reached.
        auto left = std::make_shared<int>(frames);
        desktop.afterFrame = [&desktop, left] {
            if (--*left == 0) {
                desktop.platform().lifecycle->exit();
            }
        };
    }

    void pushKey(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        // SDL returns 1 only when the event was queued, not filtered out. Call this after building
        // the DesktopApp, when SDL is running.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    DeviceProfile profile = defaultDeviceProfile();
    runtime::Runtime rt{70};
    audio::AudioEngine engine;
};

TEST_F(DesktopAppTest, RunsFramesUntilTheAppExitsAndThenReturnsZero) {
    DesktopApp desktop(profile, rt, engine);
    int frames = 0;
    desktop.afterFrame = [&] {
        if (++frames == 5) {
            desktop.platform().lifecycle->exit();
        }
    };
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(frames, 5);
    // Fewer drawn frames than loop passes is allowed, so only a lower bound is checked.
    EXPECT_GE(desktop.renderer().stats().framesDrawn, 1u);
    // Real time went by, so the runtime ran frames of its own.
    EXPECT_GT(rt.nowMs(), 0);
}

TEST_F(DesktopAppTest, ClosingTheWindowEndsTheRun) {
    DesktopApp desktop(profile, rt, engine);
    // The event is already waiting when run() starts, so the loop ends before the hook is called
    // even once.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int frames = 0;
    desktop.afterFrame = [&] { ++frames; };
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(frames, 0);
}

TEST_F(DesktopAppTest, AnUnpreventedBackKeyEndsAnAndroidRun) {
    DesktopApp desktop(profile, rt, engine);
    std::vector<int> keys;
    rt.stage().addListener(
        runtime::EventType::KeyDown,
        runtime::Listener(this, "k", [&](runtime::Event& e) { keys.push_back(e.keyCode); }));
    // Escape plays the phone's Back key. The listener records it but does not prevent it, so the
    // default action ends the run with 0. No frame limit is set here: if Back stopped ending the
    // run, this test would hang.
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(keys, std::vector<int>{runtime::keys::Back});
}

TEST_F(DesktopAppTest, EscapeDoesNothingOnAnIPhone) {
    profile.platform = PhonePlatform::Ios;
    DesktopApp desktop(profile, rt, engine);
    std::vector<int> keys;
    rt.stage().addListener(
        runtime::EventType::KeyDown,
        runtime::Listener(this, "k", [&](runtime::Event& e) { keys.push_back(e.keyCode); }));
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    int frames = 0;
    // Reaching frame 3 and returning 7 shows that Escape did not end the run; otherwise the result
    // would be 0.
    desktop.afterFrame = [&] {
        if (++frames == 3) {
            desktop.quit(7);
        }
    };
    EXPECT_EQ(desktop.run(), 7);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(keys.empty());
}

TEST_F(DesktopAppTest, OffersEveryDesktopServiceAndLeavesTheRestToTheCaller) {
    DesktopApp desktop(profile, rt, engine);
    const services::Platform p = desktop.platform();
    EXPECT_NE(p.sound, nullptr);
    EXPECT_NE(p.device, nullptr);
    EXPECT_NE(p.display, nullptr);
    EXPECT_NE(p.lifecycle, nullptr);
    EXPECT_NE(p.memory, nullptr);
    EXPECT_NE(p.browser, nullptr);
    ASSERT_NE(p.reachability, nullptr);
    EXPECT_TRUE(p.reachability->supported());
    // The simulated ad network, filling by default, and play services that are there.
    ASSERT_NE(p.ads, nullptr);
    EXPECT_TRUE(p.ads->supported());
    ASSERT_NE(p.playServices, nullptr);
    EXPECT_EQ(p.playServices->availability(), services::PlayServices::Success);
    // Analytics is there, but sends nothing until an endpoint is named.
    ASSERT_NE(p.analytics, nullptr);
    EXPECT_FALSE(p.analytics->supported());
    EXPECT_EQ(p.host, nullptr); // a stand-alone run has no host
    EXPECT_GT(p.memory->totalBytes(), 0u);
    // This is the real browser service, so the test uses an address that is refused before any
    // opener starts.
    EXPECT_FALSE(p.browser->open("file:///etc/passwd"));
}

TEST_F(DesktopAppTest, AnalyticsIsSupportedWhenTheProfileNamesAnEndpoint) {
    // Only the support flag is read; the loop never runs in this test.
    profile.analyticsEndpoint = "http://127.0.0.1:9/collect";
    DesktopApp desktop(profile, rt, engine);
    ASSERT_NE(desktop.platform().analytics, nullptr);
    EXPECT_TRUE(desktop.platform().analytics->supported());
}

TEST_F(DesktopAppTest, TheDeviceIsThePhoneOfTheProfile) {
    profile.screen = {1536, 2048};
    profile.languageCode = "pt_BR";
    profile.platform = PhonePlatform::Ios;
    DesktopApp desktop(profile, rt, engine);
    const services::DeviceFacts facts = desktop.platform().device->facts();
    // The reported resolution comes from the profile's screen, 1536x2048, not from the 360x640
    // window.
    EXPECT_EQ(facts.resX, 1536);
    EXPECT_EQ(facts.resY, 2048);
    EXPECT_EQ(facts.languageCode, "pt_BR");
    EXPECT_NE(facts.versionS.find("IOS"), std::string::npos);
    EXPECT_EQ(facts.os, "Linux test");
}

TEST_F(DesktopAppTest, AnEmbeddedRunHasAHostWhoseGoodbyeEndsIt) {
    profile.embedded = true;
    DesktopApp desktop(profile, rt, engine);
    ASSERT_EQ(desktop.platform().host, &desktop.host());
    // The hook would call this on every frame, so a single recorded call also shows that the loop
    // stopped after the first one.
    desktop.afterFrame = [&] { desktop.platform().host->DestroySub(); };
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(desktop.host().calls(), std::vector<std::string>{"DestroySub"});
}

TEST_F(DesktopAppTest, AFullScreenRequestKeepsTheWindowUnlessTheRunAllowsIt) {
    DesktopApp desktop(profile, rt, engine);
    desktop.platform().display->setInteractiveFullScreen();
    EXPECT_EQ(SDL_GetWindowFlags(desktop.window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(DesktopAppTest, TheAppsScaleModeReachesTheRenderer) {
    DesktopApp desktop(profile, rt, engine);
    desktop.platform().display->setScaleMode(services::ScaleMode::NoScale);
    // NoScale maps one stage unit to one pixel whatever the window size.
    EXPECT_DOUBLE_EQ(desktop.renderer().letterbox().scale, 1.0);
    desktop.platform().display->setScaleMode(services::ScaleMode::ShowAll);
    // ShowAll takes the smaller ratio for the 640x1136 stage: 360/640 = 0.5625 across against
    // 640/1136 = 0.5634 down, so the width decides.
    EXPECT_DOUBLE_EQ(desktop.renderer().letterbox().scale, 360.0 / 640);
}

TEST_F(DesktopAppTest, TextIsMeasuredWithPangoWhileTheDesktopLives) {
    {
        DesktopApp desktop(profile, rt, engine);
        EXPECT_EQ(rt.stage().textMetrics(), &desktop.renderer().textMetrics());
    }
    // The stage holds a pointer into the renderer, so destroying the app must reset it; the
    // runtime lives on and would otherwise measure text through a dangling pointer.
    EXPECT_EQ(rt.stage().textMetrics(), nullptr);
}

TEST_F(DesktopAppTest, TheWindowShowsTheWholeStage) {
    DesktopApp desktop(profile, rt, engine);
    exitAfter(desktop, 1);
    desktop.run();
    const Letterbox& box = desktop.renderer().letterbox();
    EXPECT_EQ(box.pixelWidth, 360);
    EXPECT_EQ(box.pixelHeight, 640);
    // The right and bottom edges of the stage must fall inside the window: 640 * 0.5625 = 360
    // across and 1136 * 0.5625 = 639 down. The small allowance absorbs rounding.
    EXPECT_LE(box.offsetX + 640 * box.scale, 360.0 + 1e-9);
    EXPECT_LE(box.offsetY + 1136 * box.scale, 640.0 + 1e-9);
}

// A window resized to another shape is another screen: the stage's visible area follows it.
TEST_F(DesktopAppTest, TheStageKnowsWhatTheWindowShowsOfIt) {
    DesktopApp desktop(profile, rt, engine);
    int frames = 0;
    desktop.afterFrame = [&] {
        // The resize is requested on the first frame and the run goes on to the fourth, leaving
        // the loop time to take in the new size.
        if (++frames == 1) {
            SDL_SetWindowSize(desktop.window(), 640, 640);
        } else if (frames == 4) {
            desktop.quit(0);
        }
    };
    desktop.run();
    const runtime::StageRect seen = rt.stage().visibleArea();
    const runtime::StageRect window = desktop.renderer().letterbox().visibleArea();
    EXPECT_NEAR(seen.width, window.width, 1.0);
    EXPECT_NEAR(seen.height, window.height, 1.0);
    // The height now sets the scale, 640/1136, so the 640 pixel width shows 640 / (640/1136) =
    // 1136 stage units.
    EXPECT_NEAR(seen.width, 1136, 1.0) << "a square window shows the stage with side bands";
}

TEST_F(DesktopAppTest, WritesAScreenshotForEachScreenItSettlesOn) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("shots-" + std::to_string(getpid()));
    // The whole directory listing is compared below, so leftovers must go first. The app creates
    // the directory itself.
    fs::remove_all(dir);
    profile.screenshotDir = dir.string();
    rt.sequence().setLabel(5, "home");
    DesktopApp desktop(profile, rt, engine);
    int frames = 0;
    desktop.afterFrame = [&] {
        // Each new screen stays for at least two frames before the next change, so it can settle
        // and be written. The starting screen is left on frame 1 and gets no picture.
        switch (++frames) {
        case 1:
            rt.sequence().gotoAndStop(5);
            break;
        case 3:
            rt.sequence().gotoAndStop(7);
            break;
        case 4:
            rt.sequence().gotoAndStop(7); // the same screen again: no new picture
            break;
        case 6:
            desktop.quit(0);
            break;
        default:
            break;
        }
    };
    desktop.run();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    // A name holds a running number, the sequence position and its label. Position 7 has no label,
    // which leaves the trailing dash.
    EXPECT_EQ(names, (std::set<std::string>{"0001-p5-home.png", "0002-p7-.png"}));
    fs::remove_all(dir);
}

TEST_F(DesktopAppTest, TheSoundCardPullsTheEngine) {
    DesktopApp desktop(profile, rt, engine);
    ASSERT_TRUE(desktop.audioOpen());
    // run() is never called: the audio driver asks for buffers by itself, so the note must start
    // without the loop.
    desktop.sound().play({110.0, services::Timbre::Acoustic});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The voice may begin only when the next buffer is pulled, hence the wait. The count is read
    // here while audio is being mixed, so it must stay readable from another thread.
    while (engine.soundingVoices() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(engine.soundingVoices(), 0);
}

TEST_F(DesktopAppTest, WithoutASoundCardItSaysSoOnceAndRunsSilent) {
    // Replaces the driver chosen in SetUp. It has to happen before construction, because that is
    // when the device is opened and the message printed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::testing::internal::CaptureStderr();
    DesktopApp desktop(profile, rt, engine);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(desktop.audioOpen());
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(said.rfind("no audio device: ", 0), 0u) << said;
    EXPECT_NE(said.find("; running silent\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    exitAfter(desktop, 2);
    // Missing sound is not a failure: the loop still runs its frames and returns 0.
    EXPECT_EQ(desktop.run(), 0);
}

} // namespace
} // namespace plectaro::desktop
