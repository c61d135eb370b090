#pragma once

#include "app/app_state.hpp"
#include "app/build_settings.hpp"
#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/text_field.hpp"
#include "platform/services/platform.hpp"

#include <memory>
#include <string_view>

namespace plectaro {

class Startup;
class AppLifecycle;
class HostLink;
class Navigation;
class Localisation;
class HomeScreen;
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

// The application object: owns the shared state for the whole run and one object per
// subsystem, each holding a reference back here. Screens are positions of the runtime's
// screen sequence; start() lays out the artwork, installs the screen map and plays from 1.
class App {
public:
    App(runtime::Runtime& runtime, services::Platform platform, BuildSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void start();

    runtime::Runtime& runtime;
    services::Platform platform;
    const BuildSettings settings;
    AppState state;
    runtime::AssetLibrary assets;

    runtime::Stage& stage() { return runtime.stage(); }
    runtime::ScreenSequence& sequence() { return runtime.sequence(); }

    // The platform test: iOS exactly when the runtime version text names it.
    bool isIOS() const;

    // A persistent control or a control of a screen layer, by name. Asserts when the
    // artwork lacks it: every name the code uses is part of the artwork.
    runtime::Node& control(std::string_view name);
    runtime::Node& onLayer(std::string_view layer, std::string_view name);
    template <class T> T& controlAs(std::string_view name) {
        return dynamic_cast<T&>(control(name));
    }
    template <class T> T& onLayerAs(std::string_view layer, std::string_view name) {
        return dynamic_cast<T&>(onLayer(layer, name));
    }
    runtime::Node& layer(std::string_view layerName);

    std::unique_ptr<Startup> startup;
    std::unique_ptr<AppLifecycle> lifecycle;
    std::unique_ptr<HostLink> host;
    std::unique_ptr<Navigation> navigation;
    std::unique_ptr<Localisation> localisation;
    std::unique_ptr<HomeScreen> home;
    std::unique_ptr<TuningMenus> menus;
    std::unique_ptr<NoteTouch> notes;
    std::unique_ptr<FretboardWiring> wiring;
    std::unique_ptr<Highlighting> highlighting;
    std::unique_ptr<FretboardScreens> fretboards;
    std::unique_ptr<Capo> capo;
    std::unique_ptr<HelpPopups> help;
    std::unique_ptr<StatusPanel> status;
    std::unique_ptr<AnalyticsReport> analytics;
    std::unique_ptr<AdSetup> adSetup;
    std::unique_ptr<AdPolicy> adPolicy;
    std::unique_ptr<RewardTime> reward;
    std::unique_ptr<HouseAds> houseAds;
};

} // namespace plectaro
