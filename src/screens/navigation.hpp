#pragma once

#include "platform/runtime/event.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace plectaro {

class App;
namespace runtime {
class Timer;
}

// Moving between screens: going to positions, the back stack, the back and menu buttons,
// the Android keys, swipes, the home screen's buttons, the fretboard back controls and the
// way to the fretboard after an advertisement.
class Navigation {
public:
    explicit Navigation(App& app) : app_(app) {}

    void gotoLabel(std::string_view label);
    void pushNav(int position);
    // A redirect position's routine: go on to the target; with pushTarget push it again.
    void redirect(std::string_view targetLabel, bool pushTarget);
    // Only with more than one entry: pop into recentFrame, pop into previousFrame, and go
    // to previousFrame, whose entry pushes it again.
    void backStep();
    void reDirectFrets();
    void reDirectTimerDone(runtime::Event& e);

    void fl_backbutton(runtime::Event& e);
    void menubuttonGClick(runtime::Event& e);
    void menubuttonGVis();
    void backButtVis();
    void KeyDownFRET(runtime::Event& e);
    void KeyUpFRET(runtime::Event& e);
    // Wired on every platform but iOS by the home screen; dropped when handing over to
    // the host.
    void attachKeyHandlers();
    void removeKeyHandlers();
    void fretSWIPE(runtime::Event& e);
    void attachSwipe();
    void detachSwipe();
    // Swipe navigation back on where the screen shown has it (the menu pages, about and
    // help); a neck reached with a panel still up (the Android back key acts under it)
    // keeps it off.
    void restoreSwipe();
    void fl_exitbutton(runtime::Event& e);
    void fl_SIXStringGuitar2(runtime::Event& e);
    void ABOUTClick(runtime::Event& e);
    void HELPSClick(runtime::Event& e);
    void fl_GUITAR_BACK(runtime::Event& e);
    void fl_ClickToGoToNextScene_GA(runtime::Event& e);

    void hidePanes();
    void showPanes();

    // Entry routines of the shell's own positions.
    void enterAbout();
    void enterHelp1();
    void enterHelp2();
    void enterTimedRedirect();
    // A help page's text in the interface language, as its entry shows it; given to the
    // page while it is one tap away too, so that what is got ready ahead is what it shows.
    void showHelpTextOf(int helpPosition);

private:
    bool rewardPanelUp() const;
    void stopSounds();
    // What both fretboard back controls do once no reward panel is in the way.
    void leaveFretboard();
    // Highlighting off, sounds stopped, the neck's touch wiring torn down.
    void clearUpNeck();

    App& app_;
    std::vector<std::shared_ptr<runtime::Timer>> pendingRedirects_;
};

} // namespace plectaro
