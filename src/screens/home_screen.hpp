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

    // The about and help controls in use: the buttons, or in Hindi their pictures.
    struct AboutAndHelp {
        runtime::Node& about;
        runtime::Node& help;
    };
    // In Hindi the title, help and about captions are pictures. The entry shows them; so
    // does the hidden screen while it is one tap away, so that they are got ready ahead.
    AboutAndHelp showCaptionPictures();

private:
    runtime::Node& onHome(const char* name);
    void resetTuning();
    AboutAndHelp writeShellTexts();
    void resetFretboard();
    void wireHouseAds();
    void layOutForResolution();
    void centreBars();
    // The gold bars of the menus, about and help stand where the top bar now stands, so
    // every screen of a shape wears its header alike (in the band on the tall phones).
    void placeScreenHeaders();
    void wireGuitarAndExit();

    App& app_;
};

} // namespace plectaro
