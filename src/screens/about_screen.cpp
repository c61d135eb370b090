#include "screens/about_screen.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/text_wrap.hpp"
#include "core/app.hpp"
#include "model/text_tables.hpp"
#include "screens/localisation.hpp"
#include "screens/navigation.hpp"
#include "services/store_pages.hpp"

#include <string>

namespace plectaro {

namespace {
// The maker named in the device facts, whatever the device says of itself.
constexpr char kMaker[] = "Orvane Ltd";

runtime::TextField& aboutText(App& app, const char* name) {
    return app.onLayerAs<runtime::TextField>(artwork::layers::About, name);
}
} // namespace

void AboutScreen::enter() {
    app_.navigation->enterAbout();                                     // 1: the shell steps
    writeCredits();                                                    // 2
    writeDeviceFacts();                                                // 3
    app_.control(controls::shell::urlMonitorIndicator).visible = true; // 4
    showUpgradePanel();                                                // 5
}

void AboutScreen::fillScreen() {
    writeCredits();
    writeDeviceFacts();
    showUpgradePanel();
}

void AboutScreen::writeCredits() {
    AppState& s = app_.state;
    s.aboutScreen = &texts::aboutScreen;
    auto& credits = aboutText(app_, controls::about::aboutScreenTrans);
    // The text breaks into lines as wide as the place the credits have (that of their Hindi
    // picture), and the field then takes the size of the text.
    const double width =
        app_.onLayer(artwork::layers::About, controls::about::aboutTransTxtHindi).width;
    const std::string wrapped =
        artwork::wrapText(lookupTwelve(*s.aboutScreen, s.lang), width, credits.fontSize);
    credits.align = runtime::TextField::Align::Left;
    credits.setAutoSize(runtime::TextField::AutoSize::Left);
    credits.setText(wrapped);
    app_.localisation->aboutCredits();
}

void AboutScreen::writeDeviceFacts() {
    const AppState& s = app_.state;
    aboutText(app_, controls::about::MYresX).setText(std::to_string(s.resX));
    aboutText(app_, controls::about::MYresY).setText(std::to_string(s.resY));
    aboutText(app_, controls::about::MYos).setText(s.os);
    aboutText(app_, controls::about::MYver).setText(s.versionS);
    aboutText(app_, controls::about::MYmanuf).setText(kMaker);
    aboutText(app_, controls::about::MYcpu).setText(s.cpu);
}

void AboutScreen::showUpgradePanel() {
    AppState& s = app_.state;
    runtime::Node& panel = app_.onLayer(artwork::layers::About, controls::about::upGradeViewInst);
    if (s.FREE != 1 || s.INDEPENDANT != 1) {
        panel.visible = false;
        return;
    }
    s.upGrade = &texts::upGrade;
    auto& caption = aboutText(app_, controls::about::upGradeText);
    caption.align = runtime::TextField::Align::Center;
    // Some languages' captions are wider than the panel: the words stay, the size gives.
    caption.setAutoSize(runtime::TextField::AutoSize::Shrink);
    caption.setText(std::string(lookupTwelve(*s.upGrade, s.lang)));
    // One line or two (Japanese, Hindi, Chinese): the caption stands in the panel's middle.
    caption.y = (panel.height - caption.height) / 2;
    panel.visible = true;
    panel.addListener(runtime::EventType::Press,
                      runtime::Listener(this, &AboutScreen::showUpGradeBtn));
}

void AboutScreen::showUpGradeBtn(runtime::Event&) {
    const AppState& s = app_.state;
    openStorePage(app_, app_.isIOS() ? s.upgradeUrlIos : s.upgradeUrlAnd);
}

} // namespace plectaro
