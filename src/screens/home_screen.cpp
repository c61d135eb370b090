#include "screens/home_screen.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "fretboard/catalogue_constants.hpp"
#include "model/home_layout.hpp"
#include "model/screen_positions.hpp"
#include "model/text_tables.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "screens/localisation.hpp"
#include "screens/navigation.hpp"
#include "services/analytics_report.hpp"
#include "services/house_ads.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;
using runtime::Node;

void setCentred(runtime::TextField& field, std::string_view text) {
    field.align = runtime::TextField::Align::Center;
    field.setAutoSize(runtime::TextField::AutoSize::Center);
    field.setText(std::string(text));
}

void onPress(Node& node, Navigation& nav, void (Navigation::*handler)(runtime::Event&)) {
    node.addListener(EventType::Press, Listener(&nav, handler));
}

void setIfGiven(double& property, const std::optional<double>& value) {
    if (value) {
        property = *value;
    }
}
} // namespace

Node& HomeScreen::onHome(const char* name) {
    return app_.onLayer(artwork::layers::Home, name);
}

void HomeScreen::enter() {
    AppState& s = app_.state;
    Navigation& nav = *app_.navigation;
    resetTuning();                                                  // 1
    app_.status->statusIndicatorsVis();                             // 2
    onHome(controls::home::AndroidExitPic).visible = !app_.isIOS(); // 3
    s.screen = "Plectaro " + std::string(kHomeLabel);               // 4
    app_.analytics->analyticsScreen();
    nav.detachSwipe();   // 5
    if (!app_.isIOS()) { // 6
        nav.attachKeyHandlers();
    }
    if (services::Display* display = app_.platform.display) { // 7
        display->setQuality(services::RenderQuality::High);
        display->setScaleMode(services::ScaleMode::ShowAll);
    }
    AboutAndHelp inUse = writeShellTexts();                                                  // 8
    onPress(app_.control(controls::shell::menubuttonG), nav, &Navigation::menubuttonGClick); // 9
    s.navStack.clear();                                                                      // 10
    s.recentFrame = 0;
    s.previousFrame = 0;
    onPress(app_.control(controls::shell::backButtonNew), nav, &Navigation::fl_backbutton); // 11
    resetFretboard();                                                                       // 12
    onPress(inUse.about, nav, &Navigation::ABOUTClick);                                     // 13
    inUse.help.buttonMode = true;
    onPress(inUse.help, nav, &Navigation::HELPSClick);
    s.LockedOrNot = 0; // 14
    s.isAcoustic = 0;
    writeCatalogueConstants(s);           // 15
    wireHouseAds();                       // 16
    nav.hidePanes();                      // 17
    nav.pushNav(kHomePosition);           // 18
    if (app_.platform.sound != nullptr) { // 19
        app_.platform.sound->stopAll();
    }
    app_.control(controls::shell::menubuttonG).visible = false; // 20
    app_.control(controls::shell::backButtonNew).visible = false;
    app_.status->GetMem();                                           // 21
    s.timeIndicatorPosition = onHome(controls::home::GOLDBARmenu).y; // 22
    layOutForResolution();                                           // 23
    centreBars();                                                    // 24
    placeScreenHeaders();
    app_.control(controls::shell::houseBanners).y = onHome(controls::home::GOLDBARmenu).y; // 25
    wireGuitarAndExit();                                                                   // 26
}

void HomeScreen::resetTuning() {
    AppState& s = app_.state;
    s.GuitarFretMode = 0;
    s.OpenMode = "0";
    s.CapoMode = "0";
    s.CapoNum = 0;
}

HomeScreen::AboutAndHelp HomeScreen::writeShellTexts() {
    AppState& s = app_.state;
    Localisation& loc = *app_.localisation;
    loc.remapLanguage();
    s.fretboardbook = &texts::fretboardbook;
    s.helpbook = &texts::helpbook;
    s.aboutbook = &texts::aboutbook;
    s.menuBtTxt = &texts::menuBtTxt;
    // The title's lookup comes first: it settles an unknown language on English for every
    // lookup and variant switch after it.
    setCentred(dynamic_cast<runtime::TextField&>(onHome(controls::home::fretboardbookTrans)),
               lookupTwelve(*s.fretboardbook, s.lang));
    setCentred(dynamic_cast<runtime::TextField&>(onHome(controls::home::helpbookTrans)),
               lookupTwelve(*s.helpbook, s.lang));
    setCentred(dynamic_cast<runtime::TextField&>(onHome(controls::home::aboutbookTrans)),
               lookupTwelve(*s.aboutbook, s.lang));
    setCentred(app_.controlAs<runtime::TextField>(controls::shell::menuBtGTxt),
               lookupTwelve(*s.menuBtTxt, s.lang));
    return showCaptionPictures();
}

HomeScreen::AboutAndHelp HomeScreen::showCaptionPictures() {
    Localisation& loc = *app_.localisation;
    Node& home = app_.layer(artwork::layers::Home);
    loc.hindiSwitch(home, controls::home::fretboardbookTrans);
    Node& help = loc.hindiSwitch(home, controls::home::HELP);
    Node& about = loc.hindiSwitch(home, controls::home::ABOUT);
    return {about, help};
}

void HomeScreen::resetFretboard() {
    AppState& s = app_.state;
    s.fretboardArr.clear();
    s.stringsArr.clear();
    s.killListeners = 0;
    s.SameNotesOffOn = 0;
    s.MultiNotesOffOn = 0;
    s.whichFrets =
        app_.controlAs<runtime::ScrollPane>(controls::shell::FRETBOARDSCROLLER_G).content();
    s.whichPickupNote =
        app_.controlAs<runtime::ScrollPane>(controls::shell::TUNERSCROLLER_G).content();
}

void HomeScreen::wireHouseAds() {
    HouseAds* ads = app_.houseAds;
    app_.control(controls::shell::addExitBtnInstance)
        .addListener(EventType::Press, Listener(ads, &HouseAds::closeAd));
    app_.state.AdUrl.clear();
    app_.control(controls::shell::houseInterstitials)
        .addListener(EventType::Press, Listener(ads, &HouseAds::visitIntAdUrl));
    app_.control(controls::shell::houseBanners)
        .addListener(EventType::Press, Listener(ads, &HouseAds::visitBannerAdUrl));
}

void HomeScreen::layOutForResolution() {
    const AppState& s = app_.state;
    const HomeLayoutRow* row = homeLayoutFor(s.resX, s.resY);
    if (row == nullptr) {
        return;
    }
    Node& topBar = onHome(controls::home::GOLDBARmenu);
    Node& footer = onHome(controls::home::GOLDBARfooter);
    if (row->topBarPercent) {
        topBar.width = *row->topBarPercent / 100.0 * s.resX;
    }
    if (row->footerPercent) {
        footer.width = *row->footerPercent / 100.0 * s.resX;
    }
    setIfGiven(topBar.y, row->topBarY);
    setIfGiven(topBar.height, row->topBarHeight);
    setIfGiven(footer.y, row->footerY);
    Node& menu = app_.control(controls::shell::menubuttonG);
    Node& back = app_.control(controls::shell::backButtonNew);
    setIfGiven(menu.y, row->buttonsY);
    setIfGiven(back.y, row->buttonsY);
    setIfGiven(menu.x, row->menuButtonX);
    setIfGiven(back.x, row->backButtonX);
    for (const char* name : {controls::home::ABOUT, controls::home::aboutTxtHindi,
                             controls::home::HELP, controls::home::helpTxtHindi}) {
        setIfGiven(onHome(name).y, row->aboutHelpY);
    }
    setIfGiven(onHome(controls::home::exitbutton).y, row->exitY);
}

void HomeScreen::centreBars() {
    for (const char* name : {controls::home::GOLDBARmenu, controls::home::GOLDBARfooter}) {
        Node& bar = onHome(name);
        bar.x = (runtime::Stage::Width - bar.width) / 2;
    }
}

void HomeScreen::placeScreenHeaders() {
    const Node& topBar = onHome(controls::home::GOLDBARmenu);
    for (const char* name : controls::headers::all) {
        Node& header = app_.control(name);
        header.x = topBar.x;
        header.y = topBar.y;
        header.width = topBar.width;
        header.height = topBar.height;
    }
}

void HomeScreen::wireGuitarAndExit() {
    Navigation& nav = *app_.navigation;
    onPress(onHome(controls::home::exitbutton), nav, &Navigation::fl_exitbutton);
    onPress(onHome(controls::home::SIXStringGuitar), nav, &Navigation::fl_SIXStringGuitar2);
    onPress(onHome(controls::home::SIXStringGuitar2), nav, &Navigation::fl_SIXStringGuitar2);
}

} // namespace plectaro
