#pragma once

#include "model/language.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/runtime/timer.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/reachability.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plectaro {

// The one shared record of the run. Every routine and handler reads and writes these
// fields directly; the names are the app's own vocabulary. Values are those that hold
// once start-up has ended; fields marked "home" are set at each home-screen entry and are
// empty or 0 until then. Flags are 0/1 integers.
struct AppState {
    // Device and build
    std::string os;
    std::string cpu;
    std::string versionS;
    int resX = 0;
    int resY = 0;
    int INDEPENDANT = 1;
    int FREE = 1;
    int TEST_ADS = 0;
    double REWARD_OFFER_MINUTES = 10;
    double SUBSEQUENT_OFFERS_DELAY_TIME = 2;

    // Host container
    std::string menuItemName = "-";
    int childAppInitiated = 0;

    // Navigation
    std::vector<int> navStack; // home: emptied, then [53]
    int recentFrame = 0;
    int previousFrame = 0;
    double redirectTimerValue = 0;
    std::shared_ptr<runtime::Timer> reDirect;

    // Localisation
    std::string lang;
    const TwelveLanguageTable* fretboardbook = nullptr; // home
    const TwelveLanguageTable* helpbook = nullptr;      // home
    const TwelveLanguageTable* aboutbook = nullptr;     // home
    const TwelveLanguageTable* menuBtTxt = nullptr;     // home

    // About screen
    const TwelveLanguageTable* aboutScreen = nullptr;
    const TwelveLanguageTable* upGrade = nullptr;
    std::string upgradeUrlIos;
    std::string upgradeUrlAnd;

    // Tuning catalogue
    int GuitarFretMode = 0;
    std::string OpenMode;                                  // home: "0"
    std::map<std::string, int, std::less<>> modeConstants; // home: E1 .. E15 and capo variants
    std::map<std::string, std::string, std::less<>> tuningLabels; // home: GnA1, GnE1 .. GnE15 ...
    std::string guitarName; // the guitar's name that the fretboard screens show

    // Highlighting
    int SameNotesOffOn = 0;
    int MultiNotesOffOn = 0;

    // Fretboard wiring
    std::vector<runtime::Clip*> fretboardArr; // home: empty
    std::vector<runtime::Clip*> stringsArr;   // home: empty
    int killListeners = 0;
    runtime::Node* whichFrets = nullptr;      // home
    runtime::Node* whichPickupNote = nullptr; // home
    int LockedOrNot = 0;

    // Fretboard screens
    int isAcoustic = 0;
    int leftHanded = 0; // 1: necks and open strings mirrored, lowest string on the right
    std::shared_ptr<runtime::Node> newSkinClip_G;
    std::shared_ptr<runtime::Node> newSkinClip2_G;
    std::shared_ptr<runtime::Node> newSkinClip_GA;
    std::shared_ptr<runtime::Node> newSkinClip2_GA;

    // Capo
    std::string CapoMode; // home: "0"
    int CapoNum = 0;

    // Ad set-up
    std::string ANDROID_APP_ID_GUITAR;
    std::string IOS_APP_ID_GUITAR;
    std::string admobBannerId = "0";
    std::string admobIntersId = "0";
    std::string admobRewarded = "0";
    std::unique_ptr<services::BannerView> adView;
    std::unique_ptr<services::Interstitial> interstitial;
    std::unique_ptr<services::RewardedVideo> rewardedVideoAd;
    int params = 0; // the plain ad request: no options
    int result = 0; // the play-services availability code
    bool bannerStatus = false;
    bool interstitialStatus = false;
    bool rewardedVideoStatus = false;
    int noFill = 0;
    int adErrorTxt = 99;

    // Ad display
    int adClosed = 0;
    const EightLanguageTable* admobInitText = nullptr;

    // Reward time
    int REWARD_ACTIVE = 0;
    int rewardVidWatchedInFull = 0;
    int vidFullyViewed = 0;
    int wantsToWatch = 0;
    int askToWatchAgain = 1;
    int moreRewards = 99;
    double timeIndicatorPosition = 0;
    const EightLanguageTable* rewardDesc = nullptr;
    const EightLanguageTable* congrats = nullptr;
    const EightLanguageTable* offerDesc = nullptr;
    const EightLanguageTable* confirmOfferUsed = nullptr;
    double askAgainTimerRW = 0;
    std::shared_ptr<runtime::Timer> askAgainTimer;
    double timeElapsed = 0;

    // House ads
    int noOfInterstitials = 12;
    int noOfBanners = 7;
    int randHouseInt = 0;
    int randHouseBan = 0;
    std::string AdUrl; // home: empty
    std::array<std::string, 6> iosPromotionUrls;
    std::array<std::string, 6> androidPromotionUrls;

    // Status
    bool netStatus = true;
    std::unique_ptr<services::UrlMonitor> urlMonitor; // the current monitor
    // Monitors made before the current one: never stopped, they go on reporting.
    std::vector<std::unique_ptr<services::UrlMonitor>> earlierUrlMonitors;
    std::string csType = "na";
    std::string memortt;  // memory in use, in megabytes
    std::string memorttt; // free memory, in megabytes

    // Analytics
    std::shared_ptr<services::Tracker> tracker;
    std::string referrer;
    std::string screen = "Home";
};

} // namespace plectaro
