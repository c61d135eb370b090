#include "screens/navigation.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/app_lifecycle.hpp"
#include "core/host_link.hpp"
#include "fretboard/fretboard_wiring.hpp"
#include "model/label_fields.hpp"
#include "model/language.hpp"
#include "model/menu_buttons.hpp"
#include "model/screen_positions.hpp"
#include "model/tuning_catalogue.hpp"
#include "model/variant_controls.hpp"
#include "platform/runtime/timer.hpp"
#include "screens/localisation.hpp"
#include "services/ad_policy.hpp"
#include "services/house_ads.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;

// Modes 1..16 (the families E1..E8 with their capo modes) are listed on the first menu
// page, 17..35 on the second.

constexpr double kRedirectDelayIosMs = 0;
constexpr double kRedirectDelayMs = 20;

// The field the home screen fills with the acoustic neck's label.
constexpr std::string_view kAcousticLabelField = kAcousticLabel.field;
} // namespace

void Navigation::gotoLabel(std::string_view label) {
    app_.sequence().gotoAndStop(label);
}

void Navigation::pushNav(int position) {
    app_.state.navStack.push_back(position);
}

void Navigation::redirect(std::string_view targetLabel, bool pushTarget) {
    gotoLabel(targetLabel);
    if (pushTarget) {
        pushNav(app_.sequence().positionOf(targetLabel));
    }
}

void Navigation::backStep() {
    AppState& s = app_.state;
    if (s.navStack.size() <= 1) {
        return;
    }
    s.recentFrame = s.navStack.back();
    s.navStack.pop_back();
    s.previousFrame = s.navStack.back();
    s.navStack.pop_back();
    app_.sequence().gotoAndStop(s.previousFrame);
}

void Navigation::reDirectFrets() {
    // What an ad leaves open stays up across screens, and the menu key acts under it; when
    // its close comes after a trip home, no tuning is chosen any more, and a neck without a
    // tuning would show nothing to touch. The learner stays where they are instead.
    if (!isMode(app_.state.GuitarFretMode)) {
        return;
    }
    // The labels are written at the first home entry; until then the acoustic screen's
    // own label stands in.
    const auto& labels = app_.state.tuningLabels;
    auto held = labels.find(kAcousticLabelField);
    gotoLabel(held != labels.end() ? std::string_view(held->second) : kAcousticScreenLabel);
}

void Navigation::reDirectTimerDone(runtime::Event&) {
    reDirectFrets();
}

bool Navigation::rewardPanelUp() const {
    return app_.reward->offerPanelVisible() || app_.reward->wonNoticeVisible();
}

void Navigation::stopSounds() {
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->stopAll();
    }
}

void Navigation::fl_backbutton(runtime::Event& e) {
    if (rewardPanelUp()) {
        return;
    }
    app_.status->statusIndicatorsVis();
    stopSounds();
    const std::string& here = app_.sequence().currentLabel();
    bool embeddedOnMenu1 = app_.state.INDEPENDANT == 0 && here == kMenu1Label;
    bool standAloneOnHelp1 = app_.state.INDEPENDANT == 1 && here == kHelp1Label;
    if (embeddedOnMenu1 || standAloneOnHelp1) {
        menubuttonGClick(e);
        return;
    }
    const std::vector<int>& stack = app_.state.navStack;
    if (stack.size() > 1) {
        if (stack[stack.size() - 2] == kHomePosition) {
            app_.adPolicy->AdmobBanVisOff();
        }
        backStep();
    }
}

void Navigation::menubuttonGClick(runtime::Event&) {
    if (app_.host->linked()) {
        removeKeyHandlers();
        if (!rewardPanelUp()) {
            app_.adPolicy->AdmobBanVisOff();
            app_.host->DestroySub();
        }
    } else if (!rewardPanelUp()) {
        app_.wiring->killLis();
        app_.state.killListeners = 0;
        app_.adPolicy->AdmobBanVisOff();
        gotoLabel(kHomeLabel);
    }
    stopSounds();
    app_.lifecycle->GARBAGE_COLLECTION_PAUSE();
    app_.adPolicy->Refresh();
}

void Navigation::menubuttonGVis() {
    app_.control(controls::shell::menubuttonG).visible = true;
}

void Navigation::backButtVis() {
    app_.control(controls::shell::backButtonNew).visible = true;
}

void Navigation::attachKeyHandlers() {
    app_.stage().addListener(EventType::KeyDown, Listener(this, &Navigation::KeyDownFRET));
    app_.stage().addListener(EventType::KeyUp, Listener(this, &Navigation::KeyUpFRET));
}

void Navigation::removeKeyHandlers() {
    app_.stage().removeListener(EventType::KeyDown, Listener(this, &Navigation::KeyDownFRET));
    app_.stage().removeListener(EventType::KeyUp, Listener(this, &Navigation::KeyUpFRET));
}

void Navigation::KeyDownFRET(runtime::Event& e) {
    if (e.keyCode == runtime::keys::Back || e.keyCode == runtime::keys::Menu) {
        e.preventDefault();
        e.stopImmediatePropagation();
    }
}

void Navigation::KeyUpFRET(runtime::Event& e) {
    if (e.keyCode == runtime::keys::Menu) {
        gotoLabel(kHomeLabel);
        return;
    }
    if (e.keyCode != runtime::keys::Back) {
        return;
    }
    int here = app_.sequence().current();
    if (here == kHomePosition) {
        stopSounds();
        if (app_.platform.lifecycle != nullptr) {
            app_.platform.lifecycle->exit();
        }
    } else if (here == kElectricPosition || here == kAcousticPosition) {
        // On a neck the back key walks the stack like everywhere else, so that presses
        // in a row reach home and then leave the app. Going to the menu page instead, as
        // the neck's back control does, pushes that page afresh, and the next press would
        // walk back onto the neck: the key would never get home. When the step leaves the
        // neck it first clears up as the back control does, so no highlighting is carried
        // along; a step onto the neck's own re-entry leaves the neck shown and playable.
        // Like every Android key it acts even under a reward panel.
        const std::vector<int>& stack = app_.state.navStack;
        if (stack.size() > 1 && stack[stack.size() - 2] != here) {
            clearUpNeck();
        }
        backStep();
    } else {
        backStep();
    }
}

void Navigation::fretSWIPE(runtime::Event& e) {
    if (e.offsetY == 1) {
        app_.sequence().nextFrame();
    } else if (e.offsetY == -1) {
        app_.sequence().prevFrame();
    } else {
        return;
    }
    app_.status->statusIndicatorsVis();
}

void Navigation::attachSwipe() {
    app_.stage().addListener(EventType::Swipe, Listener(this, &Navigation::fretSWIPE));
}

void Navigation::restoreSwipe() {
    switch (app_.sequence().current()) {
    case kMenu1Position:
    case kMenu2Position:
    case kAboutPosition:
    case kHelp1Position:
    case kHelp2Position:
        attachSwipe();
        break;
    default:
        break;
    }
}

void Navigation::detachSwipe() {
    app_.stage().removeListener(EventType::Swipe, Listener(this, &Navigation::fretSWIPE));
}

void Navigation::fl_exitbutton(runtime::Event&) {
    // iOS apps do not quit themselves, so there the button opens the tuning menu instead.
    if (app_.isIOS()) {
        app_.status->statusIndicatorsVis();
        app_.adPolicy->Refresh();
        gotoLabel(kMenu1Label);
    } else if (app_.platform.lifecycle != nullptr) {
        app_.platform.lifecycle->exit();
    }
}

void Navigation::fl_SIXStringGuitar2(runtime::Event&) {
    app_.status->statusIndicatorsVis();
    app_.adPolicy->Refresh();
    gotoLabel(kMenu1Label);
}

void Navigation::ABOUTClick(runtime::Event&) {
    app_.adPolicy->AdmobBanVisOn();
    app_.adPolicy->Refresh();
    gotoLabel(kAboutLabel);
}

void Navigation::HELPSClick(runtime::Event&) {
    app_.adPolicy->AdmobBanVisOn();
    app_.adPolicy->Refresh();
    gotoLabel(kHelp1Label);
}

void Navigation::fl_GUITAR_BACK(runtime::Event&) {
    if (!rewardPanelUp()) {
        leaveFretboard();
    }
}

void Navigation::fl_ClickToGoToNextScene_GA(runtime::Event&) {
    if (!rewardPanelUp()) {
        leaveFretboard();
    }
}

void Navigation::clearUpNeck() {
    // Whichever highlighting is on, leaving the neck switches both off.
    app_.state.MultiNotesOffOn = 0;
    app_.state.SameNotesOffOn = 0;
    stopSounds();
    app_.adPolicy->Refresh();
    app_.status->statusIndicatorsVis();
    app_.wiring->killLis();
    app_.state.killListeners = 0;
}

void Navigation::leaveFretboard() {
    clearUpNeck();
    gotoLabel(app_.state.GuitarFretMode > lastModeOfPage(1) ? kMenu2Label : kMenu1Label);
}

void Navigation::hidePanes() {
    app_.control(controls::shell::FRETBOARDSCROLLER_G).visible = false;
    app_.control(controls::shell::TUNERSCROLLER_G).visible = false;
}

void Navigation::showPanes() {
    app_.control(controls::shell::FRETBOARDSCROLLER_G).visible = true;
    app_.control(controls::shell::TUNERSCROLLER_G).visible = true;
}

void Navigation::showHelpTextOf(int helpPosition) {
    const bool first = helpPosition == kHelp1Position;
    if (!first && helpPosition != kHelp2Position) {
        return;
    }
    const std::string_view base =
        first ? controls::help::helpfretboardScreenTrans : controls::help::helpfretboardScreen_OPEN;
    const VariantControl* variants = findVariantControl(base);
    app_.localisation->variantSwitch(
        app_.layer(first ? artwork::layers::Help1 : artwork::layers::Help2), base,
        variants->underscore);
}

void Navigation::enterAbout() {
    pushNav(kAboutPosition);
    attachSwipe();
    app_.status->statusIndicatorsVis();
    app_.reward->whichAppType();
    hidePanes();
    app_.houseAds->houseBannerClickable();
    menubuttonGVis();
    backButtVis();
    app_.status->GetMem();
}

void Navigation::enterHelp1() {
    hidePanes();
    app_.status->statusIndicatorsVis();
    app_.houseAds->houseBannerClickable();
    pushNav(kHelp1Position);
    menubuttonGVis();
    backButtVis();
    attachSwipe();
    showHelpTextOf(kHelp1Position);
}

void Navigation::enterHelp2() {
    hidePanes();
    app_.status->statusIndicatorsVis();
    pushNav(kHelp2Position);
    menubuttonGVis();
    backButtVis();
    attachSwipe();
    showHelpTextOf(kHelp2Position);
}

void Navigation::enterTimedRedirect() {
    hidePanes();
    app_.status->statusIndicatorsVis();
    app_.status->GetMem();
    AppState& s = app_.state;
    s.redirectTimerValue = app_.isIOS() ? kRedirectDelayIosMs : kRedirectDelayMs;
    s.reDirect = app_.runtime.createTimer(s.redirectTimerValue, 1);
    s.reDirect->addListener(EventType::TimerComplete,
                            Listener(this, &Navigation::reDirectTimerDone));
    s.reDirect->start();
    // A second entry before the first timer fires must not cancel it: both fire. The
    // runtime holds timers weakly, so the ones still running are kept here until done.
    std::erase_if(pendingRedirects_, [](const auto& t) { return !t->running(); });
    pendingRedirects_.push_back(s.reDirect);
}

} // namespace plectaro
