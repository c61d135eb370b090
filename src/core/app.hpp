#pragma once

#include "core/app_state.hpp"
#include "core/build_settings.hpp"
#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/services/platform.hpp"

#include <string_view>

namespace plectaro {

class Startup;
class AppLifecycle;
class HostLink;
class Navigation;
class Localisation;
class HomeScreen;
class AboutScreen;
class TuningMenus;
class NoteTouch;
class FretboardWiring;
class Highlighting;
class FretboardScreens;
class Capo;
class HelpPopups;
class StatusPanel;
class AnalyticsReport;
class AdSetup;
class AdPolicy;
class RewardTime;
class HouseAds;

// The face of the application that every subsystem sees: the shared state of the run, the
// build settings, the platform and the lookup of named controls, plus one pointer per
// subsystem so that a subsystem can call the ones below it. The subsystems themselves are
// built and owned by the composition root (app/plectaro_app), which sets these pointers;
// this layer knows their names only.
class App {
public:
    App(runtime::Runtime& runtime, services::Platform platform, BuildSettings settings);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    runtime::Runtime& runtime;
    services::Platform platform;
    const BuildSettings settings;
    AppState state;
    runtime::AssetLibrary assets;

    runtime::Stage& stage() { return runtime.stage(); }
    runtime::ScreenSequence& sequence() { return runtime.sequence(); }

    // The platform test: iOS exactly when the runtime version text names it.
    bool isIOS() const;

    // A persistent control or a control of a screen layer, by name. Throws std::logic_error
    // naming it when the artwork lacks it: every name the code uses is part of the artwork.
    runtime::Node& control(std::string_view name);
    runtime::Node& onLayer(std::string_view layer, std::string_view name);
    template <class T> T& controlAs(std::string_view name) {
        return dynamic_cast<T&>(control(name));
    }
    template <class T> T& onLayerAs(std::string_view layer, std::string_view name) {
        return dynamic_cast<T&>(onLayer(layer, name));
    }
    runtime::Node& layer(std::string_view layerName);

    AppLifecycle* lifecycle = nullptr;
    HostLink* host = nullptr;
    StatusPanel* status = nullptr;
    AnalyticsReport* analytics = nullptr;
    AdSetup* adSetup = nullptr;
    AdPolicy* adPolicy = nullptr;
    RewardTime* reward = nullptr;
    HouseAds* houseAds = nullptr;
    NoteTouch* notes = nullptr;
    FretboardWiring* wiring = nullptr;
    Highlighting* highlighting = nullptr;
    Navigation* navigation = nullptr;
    Localisation* localisation = nullptr;
    HomeScreen* home = nullptr;
    AboutScreen* about = nullptr;
    TuningMenus* menus = nullptr;
    FretboardScreens* fretboards = nullptr;
    Capo* capo = nullptr;
    HelpPopups* help = nullptr;
    Startup* startup = nullptr;
};

} // namespace plectaro
