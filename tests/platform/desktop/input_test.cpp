/*
 * Checks how SDL events turn into phone input: touches, keys, scrolling and activation on a stage,
 * plus requests handed back to the caller such as quit or redraw. A table covers the key mapping
 * alone. The other tests share a fixture that builds a small stage, feeds hand-made SDL events
 * through the translator and compares what listeners recorded, in order. The input state lives as
 * long as the fixture, so the events of one test build on each other: a button-up means something
 * only after its button-down.
 */
#include "platform/desktop/input.hpp"
#include "platform/desktop/key_map.hpp"
#include "platform/runtime/event.hpp"
#include "platform/runtime/scroll_pane.hpp"

#include <SDL_touch.h>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace plectaro::desktop {
namespace {

using runtime::EventType;

// An empty phone key means that the desktop key has no counterpart on that platform and must not
// reach the stage as a key.
struct KeyCase {
    SDL_Keycode key;
    PhonePlatform platform;
    std::optional<int> phone;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << c.key << (c.platform == PhonePlatform::Ios ? " on iOS" : " on Android");
}

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesThePhoneKeysOnlyWhereThePhoneHasThem) {
    EXPECT_EQ(phoneKeyFor(GetParam().key, GetParam().platform), GetParam().phone);
}

// Escape and the dedicated back key both give Back, and two keys give Menu, but on Android only.
// Backspace is listed because it is easily taken for Back; it stays unmapped, as does F12, which
// asks for a screenshot instead.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyMap,
    ::testing::Values(KeyCase{SDLK_ESCAPE, PhonePlatform::Android, runtime::keys::Back},
                      KeyCase{SDLK_AC_BACK, PhonePlatform::Android, runtime::keys::Back},
                      KeyCase{SDLK_MENU, PhonePlatform::Android, runtime::keys::Menu},
                      KeyCase{SDLK_APPLICATION, PhonePlatform::Android, runtime::keys::Menu},
                      KeyCase{SDLK_ESCAPE, PhonePlatform::Ios, std::nullopt},
                      KeyCase{SDLK_MENU, PhonePlatform::Ios, std::nullopt},
                      KeyCase{SDLK_a, PhonePlatform::Android, std::nullopt},
                      KeyCase{SDLK_BACKSPACE, PhonePlatform::Android, std::nullopt},
                      KeyCase{SDLK_F12, PhonePlatform::Android, std::nullopt}));

// What the stage saw, in order, as "type@node(x,y)".
struct Recorder {
    std::vector<std::string> log;
    // Key codes in order of arrival, positive for down and negative for up, so a full press of
    // Back is recorded as {Back, -Back}.
    std::vector<int> keys;
    // While set, the fixture's listener prevents the default of every key event, both down and up,
    // not just those of the back key.
    bool preventBack = false;

    // The listeners keep a reference to the node and a pointer to this recorder, so neither may go
    // away or move while events can still be sent.
    void watch(runtime::Node& node) {
        for (EventType type : {EventType::Press, EventType::Release, EventType::Click,
                               EventType::FingerOver, EventType::FingerOut}) {
            node.addListener(type, runtime::Listener(this, "rec", [this, &node](runtime::Event& e) {
                                 // Writes an entry only when the watched node is the event's
                                 // current target, so that the name in the log is that of the node
                                 // being served.
                                 if (e.currentTarget != &node) {
                                     return;
                                 }
                                 // Rounding hides the small errors of finger positions, which
                                 // arrive as float fractions of the window; 79.99999 is still
                                 // logged as 80.
                                 log.push_back(name(e.type) + "@" + node.name + "(" +
                                               std::to_string(std::lround(e.stageX)) + "," +
                                               std::to_string(std::lround(e.stageY)) + ")");
                             }));
        }
    }
    // Static because the fixture also uses it for the stage's activate and deactivate events,
    // which do not pass through watch.
    static std::string name(EventType t) {
        switch (t) {
        case EventType::Press:
            return "press";
        case EventType::Release:
            return "release";
        case EventType::Click:
            return "click";
        case EventType::FingerOver:
            return "over";
        case EventType::FingerOut:
            return "out";
        case EventType::Activate:
            return "activate";
        case EventType::Deactivate:
            return "deactivate";
        default:
            return "other";
        }
    }
};

// A stage with two buttons side by side at the top, a pane with tall content below, on a
// 1280 × 1136 window: the stage sits at scale 1 between x = 320 and 960.
class Translate : public ::testing::Test {
protected:
    // Builds the scene first and the input state last. The buttons cover stage x 0 to 320 and 320
    // to 640, both from y 0 to 200; the pane covers y 300 to 700 over the full width.
    void SetUp() override {
        left = &stage.add<runtime::Node>("left");
        left->width = 320;
        left->height = 200;
        // Only the left node gets button mode. The cursor test depends on this difference: a hand
        // over the left, an arrow over the right.
        left->buttonMode = true;
        right = &stage.add<runtime::Node>("right");
        right->x = 320;
        right->width = 320;
        right->height = 200;
        pane = &stage.add<runtime::ScrollPane>("pane");
        pane->y = 300;
        pane->width = 640;
        pane->height = 400;
        library.add("tall", [] {
            auto content = std::make_unique<runtime::Node>("content");
            content->width = 640;
            // Content of 2000 in a pane of 400 leaves 1600 units to scroll, which gives the wheel
            // tests room to move.
            content->height = 2000;
            return content;
        });
        // The library has to be set before the load, which finds the content by name. A failed
        // load is fatal, and GoogleTest then skips the test body.
        pane->setLibrary(&library);
        ASSERT_TRUE(pane->load("tall"));
        pane->dragScrolling = true;
        rec.watch(*left);
        rec.watch(*right);
        // Activation goes into the same log as the touches, so a test can check the order between
        // the two.
        for (EventType type : {EventType::Activate, EventType::Deactivate}) {
            stage.addListener(type, runtime::Listener(this, "life", [this](runtime::Event& e) {
                                  rec.log.push_back(Recorder::name(e.type));
                              }));
        }
        for (EventType type : {EventType::KeyDown, EventType::KeyUp}) {
            stage.addListener(type, runtime::Listener(this, "keys", [this](runtime::Event& e) {
                                  rec.keys.push_back(e.type == EventType::KeyDown ? e.keyCode
                                                                                  : -e.keyCode);
                                  if (rec.preventBack) {
                                      e.preventDefault();
                                  }
                              }));
        }
        state.stage = &stage;
        // The letterbox is worked out in pixels, while the window size below is in the units of
        // SDL's mouse positions. Here both are 1280 by 1136, a ratio of 1; the HiDPI test changes
        // only the window size.
        state.letterbox = fitStage(1280, 1136);
        state.windowWidth = 1280;
        state.windowHeight = 1136;
    }

    // Takes window positions, so subtract 320 from x to get the stage position. Button events are
    // for the left button, and the default device id stands for a real mouse.
    InputOutcome mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return translateEvent(e, state);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1. For example 400 / 1280 =
    // 0.3125, which the translator turns back into window x 400 and stage x 80.
    InputOutcome finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return translateEvent(e, state);
    }
    InputOutcome key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return translateEvent(e, state);
    }
    InputOutcome window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return translateEvent(e, state);
    }

    // Declared before the stage and so destroyed after it, because the pane on the stage was given
    // this object's address.
    runtime::AssetLibrary library;
    runtime::Stage stage;
    runtime::Node* left = nullptr;
    runtime::Node* right = nullptr;
    runtime::ScrollPane* pane = nullptr;
    Recorder rec;
    InputState state;
};

using Log = std::vector<std::string>;

// Window x 400 and 410 become stage x 80 and 90. The closing "out" belongs to the click: a lifted
// finger is no longer over anything.
TEST_F(Translate, AMouseClickLandsOnTheNodeUnderItInStageUnits) {
    mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    mouse(SDL_MOUSEBUTTONUP, 410, 110);
    EXPECT_EQ(rec.log, (Log{"press@left(80,100)", "release@left(90,110)", "click@left(90,110)",
                            "out@left(90,110)"}));
}

TEST_F(Translate, ADragAcrossButtonsMovesTheFingerFromOneToTheOther) {
    mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    mouse(SDL_MOUSEMOTION, 700, 100);
    mouse(SDL_MOUSEBUTTONUP, 700, 100);
    // The release still goes to the left button, where the press began, although the finger is now
    // at 700 - 320 = 380 on the right one. No click follows, because press and release were over
    // different nodes.
    EXPECT_EQ(rec.log, (Log{"press@left(80,100)", "out@left(380,100)", "over@right(380,100)",
                            "release@left(380,100)", "out@right(380,100)"}));
}

TEST_F(Translate, MouseMovesWithoutAButtonAreNotTouches) {
    mouse(SDL_MOUSEMOTION, 400, 100);
    mouse(SDL_MOUSEMOTION, 700, 100);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(Translate, ClicksInTheMarginsReachWhatLiesThereAndNothingElse) {
    mouse(SDL_MOUSEBUTTONDOWN, 5, 100); // left of the stage, where nothing lies yet
    mouse(SDL_MOUSEBUTTONUP, 5, 100);
    EXPECT_TRUE(rec.log.empty()) << "the button at the stage's edge is not pressed";
    left->x = -320; // the layout moves the button out into the margin
    mouse(SDL_MOUSEBUTTONDOWN, 5, 100);
    mouse(SDL_MOUSEBUTTONUP, 5, 100);
    ASSERT_FALSE(rec.log.empty());
    // Window x 5 is stage x 5 - 320 = -315. Positions outside the stage are passed on as they are,
    // not clamped to its edge, so nodes in the margin can be hit.
    EXPECT_EQ(rec.log.front(), "press@left(-315,100)");
}

// SDL can send a mouse event for each touch, marked with a special device id. If those were let
// through, one tap would be logged as two presses.
TEST_F(Translate, MouseEventsMadeUpFromTouchesAreDropped) {
    finger(SDL_FINGERDOWN, 7, 400.0f / 1280, 100.0f / 1136);
    mouse(SDL_MOUSEBUTTONDOWN, 400, 100, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 400, 100, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 7, 400.0f / 1280, 100.0f / 1136);
    EXPECT_EQ(rec.log, (Log{"press@left(80,100)", "release@left(80,100)", "click@left(80,100)",
                            "out@left(80,100)"}));
}

TEST_F(Translate, TouchesMadeUpFromTheMouseAreDropped) {
    finger(SDL_FINGERDOWN, 0, 400.0f / 1280, 100.0f / 1136, SDL_MOUSE_TOUCHID);
    EXPECT_TRUE(rec.log.empty());
}

// The ids are far apart and do not start at 0, so they work only as keys for telling fingers apart
// and not as indexes.
TEST_F(Translate, TwoFingersAreTwoPointers) {
    const float y = 100.0f / 1136;
    const auto a = finger(SDL_FINGERDOWN, 1001, 400.0f / 1280, y);
    finger(SDL_FINGERDOWN, 2002, 700.0f / 1280, y);
    // The first finger lifting leaves the second one down on its button.
    finger(SDL_FINGERUP, 1001, 400.0f / 1280, y);
    finger(SDL_FINGERUP, 2002, 700.0f / 1280, y);
    EXPECT_TRUE(a.pointerPressed);
    EXPECT_EQ(rec.log, (Log{"press@left(80,100)", "press@right(380,100)", "release@left(80,100)",
                            "click@left(80,100)", "out@left(80,100)", "release@right(380,100)",
                            "click@right(380,100)", "out@right(380,100)"}));
}

// The point is stage (320, 113.6), at the height of the buttons where the two meet, so an event
// that slipped through could show up in the log.
TEST_F(Translate, AFingerLiftedThatNeverWentDownIsIgnored) {
    finger(SDL_FINGERUP, 5, 0.5f, 0.1f);
    finger(SDL_FINGERMOTION, 5, 0.5f, 0.1f);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(Translate, HiDpiWindowsMapPointsThroughThePixelRatio) {
    // The same stage layout, but SDL reports the mouse in points at half the pixel count.
    state.windowWidth = 640;
    state.windowHeight = 568;
    // The window is 640 points wide for 1280 pixels, so the point (200, 50) is pixel (400, 100)
    // and stage (80, 100), as in the other tests.
    mouse(SDL_MOUSEBUTTONDOWN, 200, 50);
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.front(), "press@left(80,100)");
}

// One event is reused, and the scroll position carries over from step to step: down two, back one,
// then down one again. In the last step the amount is still 1, but the flipped direction reverses
// its meaning.
TEST_F(Translate, TheWheelScrollsThePaneUnderThePointer) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = 640;
    e.wheel.mouseY = 500;
    e.wheel.preciseY = -2; // towards the user: further down the content
    translateEvent(e, state);
    EXPECT_DOUBLE_EQ(pane->scrollY(), 2 * kWheelStep);
    e.wheel.preciseY = 1;
    translateEvent(e, state);
    EXPECT_DOUBLE_EQ(pane->scrollY(), kWheelStep);
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    translateEvent(e, state);
    EXPECT_DOUBLE_EQ(pane->scrollY(), 2 * kWheelStep);
}

TEST_F(Translate, TheWheelLeavesALockedPaneAndEverythingElseAlone) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = 640;
    e.wheel.mouseY = 500;
    e.wheel.preciseY = -2;
    pane->dragScrolling = false;
    translateEvent(e, state);
    EXPECT_DOUBLE_EQ(pane->scrollY(), 0);
    // Unlocks the pane again, so that the second half fails to scroll only because of where the
    // pointer is.
    pane->dragScrolling = true;
    e.wheel.mouseY = 100; // over a button, not the pane
    translateEvent(e, state);
    EXPECT_DOUBLE_EQ(pane->scrollY(), 0);
}

// Quitting is asked for on the key going down, once the listeners have had their chance to prevent
// it; the key coming up asks for nothing.
TEST_F(Translate, EscapeIsTheBackKeyAndUnpreventedItLeavesTheAppOnAndroid) {
    const auto down = key(SDL_KEYDOWN, SDLK_ESCAPE);
    const auto up = key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(rec.keys, (std::vector<int>{runtime::keys::Back, -runtime::keys::Back}));
    EXPECT_TRUE(down.quit);
    EXPECT_FALSE(up.quit);
}

TEST_F(Translate, APreventedBackKeyKeepsTheAppRunning) {
    rec.preventBack = true;
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_ESCAPE).quit);
    EXPECT_FALSE(key(SDL_KEYUP, SDLK_ESCAPE).quit);
}

// Nothing prevents the event here, so it is the key itself, not a listener, that keeps the app
// running.
TEST_F(Translate, TheMenuKeyNeverEndsTheRun) {
    EXPECT_FALSE(key(SDL_KEYDOWN, SDLK_MENU).quit);
    EXPECT_EQ(rec.keys, (std::vector<int>{runtime::keys::Menu}));
}

TEST_F(Translate, AniPhoneHasNoBackOrMenuKey) {
    state.platform = PhonePlatform::Ios;
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_MENU}) {
        EXPECT_FALSE(key(SDL_KEYDOWN, code).quit);
        key(SDL_KEYUP, code);
    }
    EXPECT_TRUE(rec.keys.empty());
}

// Two repeats arrive between down and up, yet the stage sees one down and one up.
TEST_F(Translate, HeldKeysDoNotRepeatThePhoneKey) {
    rec.preventBack = true;
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    key(SDL_KEYUP, SDLK_ESCAPE);
    EXPECT_EQ(rec.keys, (std::vector<int>{runtime::keys::Back, -runtime::keys::Back}));
}

TEST_F(Translate, F12AsksForAScreenshotAndIsNoPhoneKey) {
    EXPECT_TRUE(key(SDL_KEYDOWN, SDLK_F12).screenshot);
    EXPECT_TRUE(rec.keys.empty());
}

// Minimising after the focus is lost finds the app already inactive and adds nothing; restoring
// and regaining focus likewise count once together. The last loss shows that the cycle can start
// again.
TEST_F(Translate, FocusAndMinimisingGiveOneDeactivateAndOneActivate) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(rec.log, (Log{"deactivate", "activate", "deactivate"}));
}

// The state starts out active, so the first focus event changes nothing and listeners are not told
// twice.
TEST_F(Translate, GainingFocusAtStartIsNoSecondActivation) {
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(Translate, LosingFocusMidTouchLiftsTheFinger) {
    mouse(SDL_MOUSEBUTTONDOWN, 400, 100);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The release happened elsewhere; a later button-up must not lift it twice.
    mouse(SDL_MOUSEBUTTONUP, 400, 100);
    // The finger is lifted at its last known place before the deactivation is sent, so listeners
    // never go inactive with a button held. The lift counts as a normal release and therefore
    // gives a click.
    EXPECT_EQ(rec.log, (Log{"press@left(80,100)", "release@left(80,100)", "click@left(80,100)",
                            "out@left(80,100)", "deactivate"}));
}

TEST_F(Translate, WindowChangesAskForLayoutAndRedraw) {
    EXPECT_TRUE(window(SDL_WINDOWEVENT_SIZE_CHANGED).resized);
    EXPECT_TRUE(window(SDL_WINDOWEVENT_EXPOSED).redraw);
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // After a device reset SDL's textures have to be created again, so this asks for the same full
    // work as a new size and not just a redraw.
    EXPECT_TRUE(translateEvent(reset, state).resized);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(translateEvent(quit, state).quit);
}

// The cursor is reported only when it changes: a second move over the same button gives Unchanged,
// which saves the caller from setting it on every motion.
TEST_F(Translate, TheCursorTurnsToAHandOverButtonsOnly) {
    EXPECT_EQ(mouse(SDL_MOUSEMOTION, 400, 100).cursor, InputOutcome::Cursor::Hand);
    EXPECT_EQ(mouse(SDL_MOUSEMOTION, 410, 100).cursor, InputOutcome::Cursor::Unchanged);
    EXPECT_EQ(mouse(SDL_MOUSEMOTION, 700, 100).cursor, InputOutcome::Cursor::Arrow);
}

} // namespace
} // namespace plectaro::desktop
