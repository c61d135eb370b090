#include "screens/navigation.hpp"

#include "app/app.hpp"
#include "screens/screen_map.hpp"

namespace plectaro {

void Navigation::gotoLabel(std::string_view label) { app_.sequence().gotoAndStop(label); }

void Navigation::pushNav(int position) { app_.state.navStack.push_back(position); }

void Navigation::redirect(std::string_view targetLabel, bool pushTarget) {
    gotoLabel(targetLabel);
    if (pushTarget) {
        pushNav(app_.sequence().positionOf(targetLabel));
    }
}

void Navigation::backStep() {}
void Navigation::reDirectFrets() {}
void Navigation::reDirectTimerDone(runtime::Event&) {}
void Navigation::fl_backbutton(runtime::Event&) {}
void Navigation::menubuttonGClick(runtime::Event&) {}
void Navigation::menubuttonGVis() {}
void Navigation::backButtVis() {}
void Navigation::KeyDownFRET(runtime::Event&) {}
void Navigation::KeyUpFRET(runtime::Event&) {}
void Navigation::fretSWIPE(runtime::Event&) {}
void Navigation::attachSwipe() {}
void Navigation::detachSwipe() {}
void Navigation::fl_exitbutton(runtime::Event&) {}
void Navigation::fl_SIXStringGuitar2(runtime::Event&) {}
void Navigation::ABOUTClick(runtime::Event&) {}
void Navigation::HELPSClick(runtime::Event&) {}
void Navigation::fl_GUITAR_BACK(runtime::Event&) {}
void Navigation::fl_ClickToGoToNextScene_GA(runtime::Event&) {}
void Navigation::hidePanes() {}
void Navigation::showPanes() {}
void Navigation::enterAbout() {}
void Navigation::enterHelp1() {}
void Navigation::enterHelp2() {}
void Navigation::enterTimedRedirect() {}

} // namespace plectaro
