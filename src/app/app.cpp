#include "app/app.hpp"

#include "app/app_lifecycle.hpp"
#include "app/host_link.hpp"
#include "app/startup.hpp"
#include "artwork/artwork.hpp"
#include "fretboard/fretboard_wiring.hpp"
#include "fretboard/highlighting.hpp"
#include "fretboard/note_touch.hpp"
#include "guitars/capo.hpp"
#include "guitars/fretboard_screens.hpp"
#include "guitars/help_popups.hpp"
#include "guitars/tuning_menus.hpp"
#include "screens/home_screen.hpp"
#include "screens/localisation.hpp"
#include "screens/navigation.hpp"
#include "screens/screen_map.hpp"
#include "services/ad_policy.hpp"
#include "services/ad_setup.hpp"
#include "services/analytics_report.hpp"
#include "services/house_ads.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

#include <cassert>

namespace plectaro {

App::App(runtime::Runtime& rt, services::Platform p, BuildSettings s)
    : runtime(rt), platform(p), settings(std::move(s)) {
    startup = std::make_unique<Startup>(*this);
    lifecycle = std::make_unique<AppLifecycle>(*this);
    host = std::make_unique<HostLink>(*this);
    navigation = std::make_unique<Navigation>(*this);
    localisation = std::make_unique<Localisation>(*this);
    home = std::make_unique<HomeScreen>(*this);
    menus = std::make_unique<TuningMenus>(*this);
    notes = std::make_unique<NoteTouch>(*this);
    wiring = std::make_unique<FretboardWiring>(*this);
    highlighting = std::make_unique<Highlighting>(*this);
    fretboards = std::make_unique<FretboardScreens>(*this);
    capo = std::make_unique<Capo>(*this);
    help = std::make_unique<HelpPopups>(*this);
    status = std::make_unique<StatusPanel>(*this);
    analytics = std::make_unique<AnalyticsReport>(*this);
    adSetup = std::make_unique<AdSetup>(*this);
    adPolicy = std::make_unique<AdPolicy>(*this);
    reward = std::make_unique<RewardTime>(*this);
    houseAds = std::make_unique<HouseAds>(*this);
}

App::~App() = default;

void App::start() {
    stage().setSound(platform.sound);
    artwork::build(stage(), assets, state);
    installScreenMap(*this);
    sequence().gotoAndPlay(1);
}

bool App::isIOS() const {
    return state.versionS.find("IOS") != std::string::npos;
}

runtime::Node& App::control(std::string_view name) {
    runtime::Node* found = stage().overlay().find(name);
    if (found == nullptr) {
        found = stage().screens().find(name);
    }
    assert(found != nullptr && "the artwork lacks a control the code uses");
    return *found;
}

runtime::Node& App::layer(std::string_view layerName) {
    runtime::Node* found = stage().screens().child(layerName);
    if (found == nullptr) {
        found = stage().overlay().child(layerName);
    }
    assert(found != nullptr && "unknown screen layer");
    return *found;
}

runtime::Node& App::onLayer(std::string_view layerName, std::string_view name) {
    runtime::Node* found = layer(layerName).find(name);
    assert(found != nullptr && "the screen layer lacks a control the code uses");
    return *found;
}

} // namespace plectaro
