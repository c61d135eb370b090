#include "guitars/tuning_menus.hpp"

#include "artwork/artwork.hpp"
#include "core/app.hpp"
#include "core/app_lifecycle.hpp"
#include "fretboard/mode_setters.hpp"
#include "model/language.hpp"
#include "model/screen_positions.hpp"
#include "screens/localisation.hpp"
#include "screens/navigation.hpp"
#include "services/ad_policy.hpp"
#include "services/analytics_report.hpp"
#include "services/house_ads.hpp"
#include "services/status_panel.hpp"

#include <cassert>
#include <string_view>

namespace plectaro {

namespace {

struct TuningButton {
    int page;
    std::string_view button;
    TuningMenus::Handler handler;
    std::string_view modeSetter;
    // The five capo families start with the capo off.
    bool setsCapoOff;
};

// In the order each page wires them.
// clang-format off
constexpr std::array<TuningButton, TuningMenus::kButtonCount> kTuningButtons{{
    {1, "GuitarElectric",        &TuningMenus::Electric,        "GuitarE",        false},
    {1, "GuitarElectricOpenD",   &TuningMenus::ElectricOpenD,   "GuitarEopenD",   false},
    {1, "GuitarElectricOpenG",   &TuningMenus::ElectricOpenG,   "GuitarEopenG",   false},
    {1, "GuitarElectricBEBEBE",  &TuningMenus::ElectricBEBEBE,  "GuitarEbebebe",  true},
    {1, "GuitarElectricCGCFCE",  &TuningMenus::ElectricCGCFCE,  "GuitarEcgcfce",  true},
    {1, "GuitarElectricOPENC6",  &TuningMenus::ElectricOPENC6,  "GuitarEopenC6",  false},
    {1, "GuitarAcousticOPENA",   &TuningMenus::AcousticOPENA,   "GuitarAopenA",   false},
    {1, "GuitarElectricOpenE",   &TuningMenus::ElectricOPENE,   "GuitarEopenE",   false},
    {2, "GuitarElectricDropD",   &TuningMenus::ElectricDropD,   "GuitarEDropD",   false},
    {2, "GuitarElectricDODropD", &TuningMenus::ElectricDODropD, "GuitarEDODropD", false},
    {2, "GuitarElectricDADDAD",  &TuningMenus::ElectricDADDAD,  "GuitarEDADDAD",  true},
    {2, "GuitarElectricDADGAD",  &TuningMenus::ElectricDADGAD,  "GuitarEDADGAD",  false},
    {2, "GuitarElectricGGDGAD",  &TuningMenus::ElectricGGDGAD,  "GuitarEGGDGAD",  true},
    {2, "GuitarElectricGGDGBD",  &TuningMenus::ElectricGGDGBD,  "GuitarEGGDGBD",  false},
    {2, "GuitarElectricBBDGBE",  &TuningMenus::ElectricBBDGBE,  "GuitarEBBDGBE",  true},
}};
// clang-format on

std::size_t indexOf(TuningMenus::Handler handler) {
    for (std::size_t i = 0; i < kTuningButtons.size(); ++i) {
        if (kTuningButtons[i].handler == handler) {
            return i;
        }
    }
    assert(false && "a tuning handler without a button");
    return 0;
}

} // namespace

void TuningMenus::enterPage1() {
    Navigation& nav = *app_.navigation;
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->stopAll();
    }
    nav.attachSwipe();
    app_.status->statusIndicatorsVis();
    app_.houseAds->houseBannerClickable();
    app_.state.screen = "Plectaro " + std::string(kMenu1Label);
    app_.analytics->analyticsScreen();
    app_.lifecycle->GARBAGE_COLLECTION_PAUSE();
    nav.hidePanes();
    nav.pushNav(kMenu1Position);
    nav.menubuttonGVis();
    nav.backButtVis();
    app_.state.LockedOrNot = 0;
    wireButtons(1);
}

void TuningMenus::enterPage2() {
    Navigation& nav = *app_.navigation;
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->stopAll();
    }
    nav.attachSwipe();
    nav.hidePanes();
    app_.status->statusIndicatorsVis();
    app_.state.screen = "Plectaro " + std::string(kMenu2Label);
    app_.analytics->analyticsScreen();
    app_.lifecycle->GARBAGE_COLLECTION_PAUSE();
    nav.pushNav(kMenu2Position);
    nav.menubuttonGVis();
    nav.backButtVis();
    app_.state.LockedOrNot = 0;
    wireButtons(2);
}

void TuningMenus::wireButtons(int page) {
    runtime::Node& layer = app_.layer(page == 1 ? artwork::layers::Menu1 : artwork::layers::Menu2);
    // All variants first, then all handlers, so no handler is wired to a copy about to be
    // swapped out.
    for (std::size_t i = 0; i < kTuningButtons.size(); ++i) {
        if (kTuningButtons[i].page == page) {
            std::string_view base = kTuningButtons[i].button;
            wired_[i] = &app_.localisation->variantSwitch(layer, base,
                                                          findVariantControl(base)->underscore);
        }
    }
    for (std::size_t i = 0; i < kTuningButtons.size(); ++i) {
        if (kTuningButtons[i].page == page) {
            wired_[i]->addListener(runtime::EventType::Press,
                                   runtime::Listener(this, kTuningButtons[i].handler));
        }
    }
}

void TuningMenus::choose(Handler handler) {
    std::size_t index = indexOf(handler);
    const TuningButton& row = kTuningButtons[index];
    // A second press while an advertisement or the reward offer is pending must not
    // choose again; the next visit of the page wires the button anew.
    if (wired_[index] != nullptr) {
        wired_[index]->removeListener(runtime::EventType::Press, runtime::Listener(this, handler));
    }
    runModeSetter(app_, row.modeSetter);
    if (row.setsCapoOff) {
        app_.state.CapoMode = "off";
    }
    app_.state.CapoNum = 0;
    app_.adPolicy->showPendingInterstitials([&app = app_] { app.navigation->reDirectFrets(); });
}

void TuningMenus::Electric(runtime::Event&) {
    choose(&TuningMenus::Electric);
}
void TuningMenus::ElectricOpenD(runtime::Event&) {
    choose(&TuningMenus::ElectricOpenD);
}
void TuningMenus::ElectricOpenG(runtime::Event&) {
    choose(&TuningMenus::ElectricOpenG);
}
void TuningMenus::ElectricBEBEBE(runtime::Event&) {
    choose(&TuningMenus::ElectricBEBEBE);
}
void TuningMenus::ElectricCGCFCE(runtime::Event&) {
    choose(&TuningMenus::ElectricCGCFCE);
}
void TuningMenus::ElectricOPENC6(runtime::Event&) {
    choose(&TuningMenus::ElectricOPENC6);
}
void TuningMenus::AcousticOPENA(runtime::Event&) {
    choose(&TuningMenus::AcousticOPENA);
}
void TuningMenus::ElectricOPENE(runtime::Event&) {
    choose(&TuningMenus::ElectricOPENE);
}
void TuningMenus::ElectricDropD(runtime::Event&) {
    choose(&TuningMenus::ElectricDropD);
}
void TuningMenus::ElectricDODropD(runtime::Event&) {
    choose(&TuningMenus::ElectricDODropD);
}
void TuningMenus::ElectricDADDAD(runtime::Event&) {
    choose(&TuningMenus::ElectricDADDAD);
}
void TuningMenus::ElectricDADGAD(runtime::Event&) {
    choose(&TuningMenus::ElectricDADGAD);
}
void TuningMenus::ElectricGGDGAD(runtime::Event&) {
    choose(&TuningMenus::ElectricGGDGAD);
}
void TuningMenus::ElectricGGDGBD(runtime::Event&) {
    choose(&TuningMenus::ElectricGGDGBD);
}
void TuningMenus::ElectricBBDGBE(runtime::Event&) {
    choose(&TuningMenus::ElectricBBDGBE);
}

} // namespace plectaro
