#pragma once

// The names of the controls that the code looks up. The artwork builds each control under
// the same constant, so a misspelt name is a compile error rather than a lookup that fails
// at run time. Arrays of char convert to both std::string and std::string_view.
namespace plectaro::controls {

// Persistent controls above every screen: the neck panes, the menu and back buttons, the status
// texts and indicators, the house ads and the reward panels.
namespace shell {
inline constexpr char FRETBOARDSCROLLER_G[] = "FRETBOARDSCROLLER_G";
inline constexpr char TUNERSCROLLER_G[] = "TUNERSCROLLER_G";
inline constexpr char menubuttonG[] = "menubuttonG";
inline constexpr char menuBtGTxt[] = "menuBtGTxt";
inline constexpr char backButtonNew[] = "backButtonNew";
inline constexpr char admobBanReceiveIndicator[] = "admobBanReceiveIndicator";
inline constexpr char admobIntReceiveIndicator[] = "admobIntReceiveIndicator";
inline constexpr char admobRewReceiveIndicator[] = "admobRewReceiveIndicator";
inline constexpr char netWorkErrorText[] = "netWorkErrorText";
inline constexpr char urlMonitorIndicator[] = "urlMonitorIndicator";
inline constexpr char timeIndicator[] = "timeIndicator";
inline constexpr char heartRed[] = "heartRed";
inline constexpr char heartBlack[] = "heartBlack";
inline constexpr char debugPanel[] = "DebugCode";
inline constexpr char relaunchNotice[] = "REBOOT_TEXT";
inline constexpr char admobInitText[] = "admobInitText";
inline constexpr char rebootTimeIndicator[] = "rebootTimeIndicator";
inline constexpr char houseBanners[] = "houseBanners";
inline constexpr char houseInterstitials[] = "houseInterstitials";
inline constexpr char addExitBtnInstance[] = "addExitBtnInstance";
inline constexpr char rewardOffer[] = "rewardOffer";
inline constexpr char rewardWonNotice[] = "rewardWonNotice";
inline constexpr char rewardWonNoticeExitBtn[] = "rewardWonNoticeExitBtn";
} // namespace shell

// The rows of the debug panel, and the memory readouts it carries.
namespace debug {
inline constexpr char FreeTxt[] = "FreeTxt";
inline constexpr char NetTxt[] = "NetTxt";
inline constexpr char RewATxt[] = "RewATxt";
inline constexpr char NofTxt[] = "NofTxt";
inline constexpr char FullWatchTxt[] = "FullWatchTxt";
inline constexpr char VidFullViewTxt[] = "VidFullViewTxt";
inline constexpr char ChildInitTxt[] = "ChildInitTxt";
inline constexpr char adClosedTxt[] = "adClosedTxt";
inline constexpr char BanAdTxt[] = "BanAdTxt";
inline constexpr char IntAdTxt[] = "IntAdTxt";
inline constexpr char RewAdTxt[] = "RewAdTxt";
inline constexpr char FrameTxt[] = "FrameTxt";
inline constexpr char AskWatchTxt[] = "AskWatchTxt";
inline constexpr char WantsToTxt[] = "WantsToTxt";
inline constexpr char MoreTxt[] = "MoreTxt";
inline constexpr char HouseIntTxt[] = "HouseIntTxt";
inline constexpr char aRbTxt[] = "aRbTxt";
inline constexpr char aRiTxt[] = "aRiTxt";
inline constexpr char aRrTxt[] = "aRrTxt";
inline constexpr char MenuItemTxt[] = "MenuItemTxt";
inline constexpr char csTypeTxt[] = "csTypeTxt";
inline constexpr char RewTypeTxt[] = "RewTypeTxt";
inline constexpr char FrameLabelling[] = "FrameLabelling";
inline constexpr char memortt[] = "memortt";
inline constexpr char memorttt[] = "memorttt";

// Every row in the panel's order, for the artwork that lays them out.
inline constexpr const char* kRows[] = {
    FreeTxt,      NetTxt,      RewATxt,   NofTxt,      FullWatchTxt,  VidFullViewTxt,
    ChildInitTxt, adClosedTxt, BanAdTxt,  IntAdTxt,    RewAdTxt,      FrameTxt,
    AskWatchTxt,  WantsToTxt,  MoreTxt,   HouseIntTxt, aRbTxt,        aRiTxt,
    aRrTxt,       MenuItemTxt, csTypeTxt, RewTypeTxt,  FrameLabelling};
} // namespace debug

// The intro screen.
namespace intro {
inline constexpr char FreeOrPaid[] = "FreeOrPaid";
} // namespace intro

// The home screen.
namespace home {
inline constexpr char SIXStringGuitar[] = "SIXStringGuitar";
inline constexpr char SIXStringGuitar2[] = "SIXStringGuitar2";
inline constexpr char fretboardbookTrans[] = "fretboardbookTrans";
inline constexpr char helpbookTrans[] = "helpbookTrans";
inline constexpr char aboutbookTrans[] = "aboutbookTrans";
inline constexpr char ABOUT[] = "ABOUT";
inline constexpr char aboutTxtHindi[] = "aboutTxtHindi";
inline constexpr char HELP[] = "HELP";
inline constexpr char helpTxtHindi[] = "helpTxtHindi";
inline constexpr char GOLDBARmenu[] = "GOLDBARmenu";
inline constexpr char GOLDBARfooter[] = "GOLDBARfooter";
inline constexpr char exitbutton[] = "exitbutton";
inline constexpr char AndroidExitPic[] = "AndroidExitPic";
inline constexpr char coinPaidOrReward2[] = "coinPaidOrReward2";
} // namespace home

// The gold bars across the top of the menu pages, about and the help pages; they stand
// where the home screen's top bar stands.
namespace headers {
inline constexpr char menuHeader1[] = "menuHeader1";
inline constexpr char menuHeader2[] = "menuHeader2";
inline constexpr char aboutHeader[] = "aboutHeader";
inline constexpr char help1Header[] = "help1Header";
inline constexpr char help2Header[] = "help2Header";
inline constexpr const char* all[] = {menuHeader1, menuHeader2, aboutHeader, help1Header,
                                      help2Header};
} // namespace headers

// The about screen.
namespace about {
inline constexpr char aboutScreenTrans[] = "aboutScreenTrans";
inline constexpr char payStatus[] = "payStatus";
inline constexpr char aboutTransTxtHindi[] = "aboutTransTxtHindi";
inline constexpr char MYresX[] = "MYresX";
inline constexpr char MYresY[] = "MYresY";
inline constexpr char MYos[] = "MYos";
inline constexpr char MYver[] = "MYver";
inline constexpr char MYmanuf[] = "MYmanuf";
inline constexpr char MYcpu[] = "MYcpu";
inline constexpr char upGradeViewInst[] = "upGradeViewInst";
inline constexpr char upGradeText[] = "upGradeText";
} // namespace about

// The two help screens and the help pop-ups of the fretboard screens.
namespace help {
inline constexpr char helpfretboardScreenTrans[] = "helpfretboardScreenTrans";
inline constexpr char helpfretboardScreen_OPEN[] = "helpfretboardScreen_OPEN";
inline constexpr char helpPopFretsButt_G[] = "helpPopFretsButt_G";
inline constexpr char helpPopFretsButt_GO[] = "helpPopFretsButt_GO";
} // namespace help

// Both fretboard screens: each has its own copy of these on its layer.
namespace fretboard {
inline constexpr char SameNotesOnBtn[] = "SameNotesOnBtn";
inline constexpr char SameNotesOffBtn[] = "SameNotesOffBtn";
inline constexpr char MultiNotesOnBtn[] = "MultiNotesOnBtn";
inline constexpr char MultiNotesOffBtn[] = "MultiNotesOffBtn";
inline constexpr char capoOff[] = "capoOff";
inline constexpr char capoOn[] = "capoOn";
inline constexpr char locked[] = "locked";
inline constexpr char unlocked[] = "unlocked";
inline constexpr char scrollStopped[] = "scrollStopped";
inline constexpr char scrollStoppedB[] = "scrollStoppedB";
inline constexpr char guitarName[] = "guitarName";
inline constexpr char noteDisplay[] = "noteDisplay";
inline constexpr char noteDisplay2[] = "noteDisplay2";
inline constexpr char HertzDisplay[] = "HertzDisplay";
inline constexpr char HertzDisplay2[] = "HertzDisplay2";
inline constexpr char HertzDisplay3[] = "HertzDisplay3";
// The note with its octave ("F2"), beside the letter display.
inline constexpr char octaveDisplay[] = "octaveDisplay";
// The left-handed neck switch: one button of the pair shows at a time.
inline constexpr char leftHandedOnBtn[] = "leftHandedOnBtn";
inline constexpr char leftHandedOffBtn[] = "leftHandedOffBtn";
inline constexpr char GOacoustic[] = "GOacoustic";
inline constexpr char GOelectric[] = "GOelectric";
inline constexpr char GUITAR_BACK_ELECTRIC[] = "GUITAR_BACK_ELECTRIC";
inline constexpr char GUITAR_BACK_ACOUSTIC[] = "GUITAR_BACK_ACOUSTIC";
inline constexpr char SOLIDBODY[] = "SOLIDBODY";
inline constexpr char FOLK[] = "FOLK";
} // namespace fretboard

// The reward panels, the time text and the coin that stand above every screen.
namespace shell {
inline constexpr char rewardOfferText[] = "rewardOfferText";
inline constexpr char tickBtnYes[] = "tickBtnYes";
inline constexpr char rewardOfferExit[] = "rewardOfferExit";
inline constexpr char rewardWonNoticeText[] = "rewardWonNoticeText";
inline constexpr char coinPaidOrReward[] = "coinPaidOrReward";
} // namespace shell

} // namespace plectaro::controls
