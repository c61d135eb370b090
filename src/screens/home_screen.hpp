#pragma once

namespace plectaro {

namespace runtime {
class Node;
}
class App;

// Position 53: the main menu, and the reset of the tuning state at every entry.
class HomeScreen {
public:
    explicit HomeScreen(App& app) : app_(app) {}

    void enter();

private:
    // The about and help controls in use: the buttons, or in Hindi their pictures.
    struct AboutAndHelp {
        runtime::Node& about;
        runtime::Node& help;
    };

    runtime::Node& onHome(const char* name);
    void resetTuning();
    AboutAndHelp writeShellTexts();
    void resetFretboard();
    void wireHouseAds();
    void layOutForResolution();
    void centreBars();
    void wireGuitarAndExit();

    App& app_;
};

} // namespace plectaro
