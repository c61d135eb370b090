#pragma once

#include "platform/runtime/clip.hpp"
#include "platform/runtime/event.hpp"

#include <memory>
#include <vector>

namespace plectaro {

class App;

// Finds the fret and open-string buttons in freshly loaded neck artwork, numbers them,
// attaches the touch handlers, takes the release handlers off again when the user leaves,
// and locks the neck against drag scrolling.
class FretboardWiring {
public:
    explicit FretboardWiring(App& app) : app_(app) {}

    // fretboardArr: the 132 fret buttons of the neck pane's content, in id order.
    void fretMapsArray();
    void setFretboards();
    // stringsArr: the 6 open-string buttons of the open-string pane's content.
    void stringsArray();
    void setStrings();

    void onBtnOverFrets(runtime::Event& touch);
    void onBtnOutGreen(runtime::Event& touch);

    void killLis();
    // Multi-note marking: the button keeps its touched look.
    void detachRelease(runtime::Node& button);

    void lockListeners();
    void lockScale(runtime::Event& touch);
    void unlockScale(runtime::Event& touch);
    // The lock controls and marks of the current fretboard screen for a neck that can be
    // dragged or not; the entry routine shows LockedOrNot with it.
    void showLockControls(bool dragging);
    void setNeckDragging(bool dragging);

private:
    using StandIns = std::vector<std::unique_ptr<runtime::Clip>>;
    runtime::Clip& standIn(StandIns& pool, std::string_view name);

    App& app_;
    // Stand-ins for buttons that the artwork lacks; they live as long as the list they fill.
    StandIns fretStandIns_;
    StandIns stringStandIns_;
};

} // namespace plectaro
