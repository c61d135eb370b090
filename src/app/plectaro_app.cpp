#include "app/plectaro_app.hpp"

#include "app/screen_map.hpp"
#include "app/startup.hpp"
#include "artwork/artwork.hpp"
#include "core/app_lifecycle.hpp"
#include "core/host_link.hpp"
#include "fretboard/fretboard_wiring.hpp"
#include "fretboard/highlighting.hpp"
#include "fretboard/note_touch.hpp"
#include "guitars/capo.hpp"
#include "guitars/fretboard_screens.hpp"
#include "guitars/help_popups.hpp"
#include "guitars/tuning_menus.hpp"
#include "screens/about_screen.hpp"
#include "screens/home_screen.hpp"
#include "screens/localisation.hpp"
#include "screens/navigation.hpp"
#include "services/ad_policy.hpp"
#include "services/ad_setup.hpp"
#include "services/analytics_report.hpp"
#include "services/house_ads.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

// Bottom layer first, so that each subsystem's constructor may already look at those
// below it.
struct PlectaroApp::Subsystems {
    explicit Subsystems(App& app)
        : lifecycle(app), host(app), status(app), analytics(app), adSetup(app), adPolicy(app),
          reward(app), houseAds(app), notes(app), wiring(app), highlighting(app), navigation(app),
          localisation(app), home(app), about(app), menus(app), fretboards(app), capo(app),
          help(app), startup(app) {}

    AppLifecycle lifecycle;
    HostLink host;
    StatusPanel status;
    AnalyticsReport analytics;
    AdSetup adSetup;
    AdPolicy adPolicy;
    RewardTime reward;
    HouseAds houseAds;
    NoteTouch notes;
    FretboardWiring wiring;
    Highlighting highlighting;
    Navigation navigation;
    Localisation localisation;
    HomeScreen home;
    AboutScreen about;
    TuningMenus menus;
    FretboardScreens fretboards;
    Capo capo;
    HelpPopups help;
    Startup startup;
};

PlectaroApp::PlectaroApp(runtime::Runtime& rt, services::Platform p, BuildSettings s)
    : App(rt, p, std::move(s)), owned_(std::make_unique<Subsystems>(*this)) {
    Subsystems& o = *owned_;
    lifecycle = &o.lifecycle;
    host = &o.host;
    status = &o.status;
    analytics = &o.analytics;
    adSetup = &o.adSetup;
    adPolicy = &o.adPolicy;
    reward = &o.reward;
    houseAds = &o.houseAds;
    notes = &o.notes;
    wiring = &o.wiring;
    highlighting = &o.highlighting;
    navigation = &o.navigation;
    localisation = &o.localisation;
    home = &o.home;
    about = &o.about;
    menus = &o.menus;
    fretboards = &o.fretboards;
    capo = &o.capo;
    help = &o.help;
    startup = &o.startup;
    // The reward and house-ad answers lead on to screens that sit above the services.
    const ShellSteps steps{[this] { navigation->reDirectFrets(); },
                           [this] { navigation->restoreSwipe(); },
                           [this] { navigation->detachSwipe(); }};
    o.reward.connect(steps);
    o.houseAds.connect(steps);
}

PlectaroApp::~PlectaroApp() = default;

runtime::OpeningFonts PlectaroApp::openingFonts() {
    return artwork::openingFonts();
}

void PlectaroApp::start() {
    stage().setSound(platform.sound);
    artwork::build(stage(), assets, {state.lang, state.CapoNum, state.leftHanded});
    installScreenMap(*this);
    sequence().gotoAndPlay(1);
}

} // namespace plectaro
