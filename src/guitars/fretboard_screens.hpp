#pragma once

#include "guitars/left_handed_neck.hpp"
#include "platform/runtime/event.hpp"

namespace plectaro {

class App;
struct FretboardScreen;

// Positions 67 (electric) and 69 (acoustic), and the re-entry position 68 ("capoE"). A
// fretboard screen keeps no state of its own: every entry builds it anew from AppState.
class FretboardScreens {
public:
    explicit FretboardScreens(App& app) : app_(app), hand_(app) {}

    void enterElectric();
    void enterAcoustic();
    void capoE();

    void changeGuitar();
    void GoGetElectOrAcoust(runtime::Event& touch);

private:
    void enter(const FretboardScreen& screen);
    void showScrollLock();
    void showReadouts(const FretboardScreen& screen);
    void giveEmptySkins(const FretboardScreen& screen);
    void loadArtwork(const FretboardScreen& screen);
    void layOutPanes(const FretboardScreen& screen);
    void goToElectric();
    void goToAcoustic();

    App& app_;
    LeftHandedNeck hand_;
};

} // namespace plectaro
