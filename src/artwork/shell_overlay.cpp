#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/look_kit.hpp"
#include "platform/runtime/scroll_pane.hpp"

namespace plectaro::artwork {

namespace {

void buildPanes(runtime::Node& overlay, const runtime::AssetLibrary& library) {
    auto& neck = overlay.add<runtime::ScrollPane>(controls::shell::FRETBOARDSCROLLER_G);
    neck.x = 150;
    neck.y = 99;
    neck.width = 340;
    neck.height = 807;
    neck.setLibrary(&library);
    neck.visible = false;
    auto& strings = overlay.add<runtime::ScrollPane>(controls::shell::TUNERSCROLLER_G);
    strings.x = 150;
    strings.y = 20;
    strings.width = 340;
    strings.height = 76;
    strings.setLibrary(&library);
    strings.visible = false;
}

void buildNavigationButtons(runtime::Node& overlay) {
    auto& menu = addControl(
        overlay, controls::shell::menubuttonG, 24, 1046, 190, 72,
        makeLook(190, 72,
                 {outlined(gradientRect(0, 0, 190, 72, palette::BrassLight, palette::Brass, 18),
                           palette::Cream, 2)}));
    menu.buttonMode = true;
    addText(menu, controls::shell::menuBtGTxt, 0, 16, 190, 40, "MENU", 30, palette::Ink);
    menu.visible = false;
    auto& back = addControl(
        overlay, controls::shell::backButtonNew, 426, 1046, 190, 72,
        makeLook(190, 72,
                 {outlined(gradientRect(0, 0, 190, 72, palette::NightLight, palette::Night, 18),
                           palette::Brass, 2),
                  polygon({{70, 36}, {108, 14}, {108, 58}}, palette::BrassLight),
                  rect(104, 30, 28, 12, palette::BrassLight)}));
    back.buttonMode = true;
    back.visible = false;
}

// The indicators of the ad, reward and network state that the status refresh keeps up
// to date; the about screen shows them, the debug panel lists them.
void buildStatusTexts(runtime::Node& overlay) {
    auto& panel = overlay.add<runtime::Node>("statusPanel");
    panel.visible = false;
    panel.mouseEnabled = false;
    const struct {
        const char* name;
        double x, y;
    } texts[] = {
        {controls::shell::admobBanReceiveIndicator, 40, 880},
        {controls::shell::admobIntReceiveIndicator, 90, 880},
        {controls::shell::admobRewReceiveIndicator, 140, 880},
        {controls::shell::netWorkErrorText, 200, 880},
        {controls::shell::urlMonitorIndicator, 400, 880},
        {controls::shell::timeIndicator, 240, 0},
    };
    for (const auto& t : texts) {
        addText(panel, t.name, t.x, t.y, 150, 30, "", 20, palette::Grey,
                runtime::TextField::Align::Left);
    }
    auto& debug = overlay.add<runtime::Node>(controls::shell::debugPanel);
    debug.visible = false;
    addText(debug, "debugText", 10, 140, 620, 600, "", 16, palette::Cream,
            runtime::TextField::Align::Left);
    auto& relaunch = overlay.add<runtime::Node>(controls::shell::relaunchNotice);
    relaunch.visible = false;
}

// House ads and the reward panels: placed here so that they stand above every screen.
void buildAdOverlays(runtime::Node& overlay) {
    auto& houseBanners = overlay.add<runtime::Clip>(controls::shell::houseBanners, 7);
    houseBanners.width = 640;
    houseBanners.height = 100;
    houseBanners.visible = false;
    auto& houseInterstitials = overlay.add<runtime::Clip>(controls::shell::houseInterstitials, 12);
    houseInterstitials.width = 640;
    houseInterstitials.height = 1136;
    houseInterstitials.visible = false;
    addControl(overlay, controls::shell::addExitBtnInstance, 560, 20, 60, 60,
               buttonLook(60, 60, palette::Coral, "X", 28, palette::Cream))
        .visible = false;
    auto& offer = overlay.add<runtime::Node>(controls::shell::rewardOffer);
    offer.visible = false;
    auto& won = overlay.add<runtime::Node>(controls::shell::rewardWonNotice);
    won.visible = false;
    addControl(won, controls::shell::rewardWonNoticeExitBtn, 500, 300, 80, 80,
               buttonLook(80, 80, palette::Coral, "X", 32, palette::Cream));
}

} // namespace

void buildShellOverlay(runtime::Node& overlay, const runtime::AssetLibrary& library) {
    buildPanes(overlay, library);
    buildFretboardTops(overlay);
    buildNavigationButtons(overlay);
    buildStatusTexts(overlay);
    buildAdOverlays(overlay);
}

} // namespace plectaro::artwork
