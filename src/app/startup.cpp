/*
 * Runs the start-up steps in a fixed order and leaves their results in the shared AppState. Device
 * facts come first because the display step sizes the stage from them; build flags follow because
 * later branches test INDEPENDANT and FREE. Status defaults are written before the debug dump and
 * the first refresh of the indicators. Ad services, texts and the ask-again timer come after that,
 * and a build with INDEPENDANT 0 ends by jumping to position 31.
 */
#include "app/startup.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/app_lifecycle.hpp"
#include "model/ad_texts.hpp"
#include "model/language.hpp"
#include "screens/navigation.hpp"
#include "services/ad_setup.hpp"
#include "services/analytics_report.hpp"
#include "services/house_ads.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

void Startup::run() {
    AppState& s = app_.state;
    readDevice();                  // 1
    setDisplay();                  // 2, 3, 4, 5
    setBuildFlags();               // 6
    // Hidden first, so that the setting below alone decides whether the panel shows, whatever
    // state it was in before.
    app_.status->hideDebugPanel(); // 7
    if (app_.settings.debugPanel) {
        // A debug build shows the panel; nothing else in the app ever does.
        app_.control(controls::shell::debugPanel).visible = true;
    }
    s.ANDROID_APP_ID_GUITAR = app_.settings.ANDROID_APP_ID_GUITAR; // 8
    s.IOS_APP_ID_GUITAR = app_.settings.IOS_APP_ID_GUITAR;
    s.screen = "Home";                                       // 9
    app_.analytics->setUp();                                 // 10
    app_.stage().addListener(runtime::EventType::Deactivate, // 11
                             runtime::Listener(app_.lifecycle, &AppLifecycle::onDeactivate));
    if (s.INDEPENDANT == 0) { // 12
        app_.lifecycle->volumeEight();
    }
    app_.adSetup->chooseUnitIds(); // 13
    setStatusDefaults();           // 14
    // Must stay behind setStatusDefaults, which fills the values; a hidden panel gets no dump.
    if (app_.status->debugPanelVisible()) {
        app_.status->DebugVarDump();
    }
    app_.status->statusIndicatorsVis(); // 15
    s.netStatus = true;                 // 16
    // Step 15 ran before netStatus turned true, so this build runs the indicators again with the
    // new value.
    if (s.INDEPENDANT == 0) {           // 17
        app_.status->statusIndicatorsVis();
    }
    if (s.INDEPENDANT == 1) { // 18
        app_.status->initUrlMonitor();
    }
    // The callback holds a reference to the App and not to this Startup, so it may run after run()
    // has returned, as long as the App is alive.
    app_.adSetup->setUp([&app = app_] { app.navigation->reDirectFrets(); }); // 19
    app_.houseAds->reset();                                                  // 20
    buildAdTexts();                                                          // 21
    createAskAgainTimer();                                                   // 22
    setStoreAddresses();                                                     // 23
    // Stays last: the jump leaves position 1, and by then each start value and listener is in
    // place.
    if (s.INDEPENDANT == 0) {                                                // 24
        app_.sequence().gotoAndPlay(31);
    }
}

// With no device service the facts keep their default values, and the language is still derived
// from them, so lang is set either way.
void Startup::readDevice() {
    AppState& s = app_.state;
    services::DeviceFacts facts;
    if (app_.platform.device != nullptr) {
        facts = app_.platform.device->facts();
    }
    s.lang = langFromLocale(facts.languageCode);
    s.os = facts.os;
    s.cpu = facts.cpu;
    s.versionS = facts.versionS;
    s.resX = facts.resX;
    s.resY = facts.resY;
}

// Needs resX and resY from readDevice. The stage is fitted even when there is no display service;
// only the display and sound calls depend on their services.
void Startup::setDisplay() {
    services::Display* display = app_.platform.display;
    // The layout of every screen shape counts on the bands around the stage being screen.
    app_.stage().showWholeStageOn(app_.state.resX, app_.state.resY);
    if (display != nullptr) {
        display->setFocusHighlight(false);
        display->setQuality(services::RenderQuality::High);
        display->setScaleMode(services::ScaleMode::ShowAll);
        display->setGestureInput(true);
    }
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->setAmbient(true);
    }
    if (display != nullptr && !app_.isIOS()) {
        display->setInteractiveFullScreen();
    }
}

// The flags are copied before whichAppType() runs, so it finds INDEPENDANT and FREE already set.
void Startup::setBuildFlags() {
    AppState& s = app_.state;
    const BuildSettings& b = app_.settings;
    s.INDEPENDANT = b.INDEPENDANT;
    s.FREE = b.FREE;
    app_.reward->whichAppType();
    s.TEST_ADS = b.TEST_ADS;
    s.REWARD_OFFER_MINUTES = b.REWARD_OFFER_MINUTES;
    s.SUBSEQUENT_OFFERS_DELAY_TIME = b.SUBSEQUENT_OFFERS_DELAY_TIME;
}

void Startup::setStatusDefaults() {
    AppState& s = app_.state;
    s.menuItemName = "-";
    app_.status->resetIndicators();
    s.timeIndicatorPosition = 0;
    s.noFill = 0;
    s.rewardVidWatchedInFull = 0;
    s.vidFullyViewed = 0;
    s.childAppInitiated = 0;
    s.adClosed = 0;
    s.REWARD_ACTIVE = 0;
    s.wantsToWatch = 0;
    s.askToWatchAgain = 1;
    s.moreRewards = 99;
    s.csType = "na";
    s.bannerStatus = false;
    s.interstitialStatus = false;
    s.rewardedVideoStatus = false;
}

// Stores addresses, not copies, so the text tables have to outlive the state.
void Startup::buildAdTexts() {
    AppState& s = app_.state;
    s.rewardDesc = &texts::rewardDesc;
    s.congrats = &texts::congrats;
    s.offerDesc = &texts::offerDesc;
    s.confirmOfferUsed = &texts::confirmOfferUsed;
    s.admobInitText = &texts::admobInitText;
}

// Needs the delay that setBuildFlags copied. A delay of 3 gives 3 * 60000 = 180000. Unless FREE
// and INDEPENDANT are both 1, neither timer field is touched here.
void Startup::createAskAgainTimer() {
    AppState& s = app_.state;
    if (s.FREE == 1 && s.INDEPENDANT == 1) {
        s.askAgainTimerRW = s.SUBSEQUENT_OFFERS_DELAY_TIME * 60000;
        s.askAgainTimer = app_.runtime.createTimer(s.askAgainTimerRW, 1);
    }
}

// Also wires the close button of the won notice, so the artwork and the reward service must exist
// before start-up runs.
void Startup::setStoreAddresses() {
    AppState& s = app_.state;
    s.timeElapsed = 0;
    app_.control(controls::shell::rewardWonNoticeExitBtn)
        .addListener(runtime::EventType::Press,
                     runtime::Listener(app_.reward, &RewardTime::CLOSE_REWARD_WON_NOTICE));
    s.iosPromotionUrls = app_.settings.iosPromotionUrls;
    s.androidPromotionUrls = app_.settings.androidPromotionUrls;
    s.upgradeUrlIos = app_.settings.upgradeUrlIos;
    s.upgradeUrlAnd = app_.settings.upgradeUrlAnd;
}

} // namespace plectaro
