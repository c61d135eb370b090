#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// The switch between the right-handed neck and its mirror image, on both fretboard screens.
// The choice is AppState's leftHanded and lasts for the run: nothing resets it, so capo
// steps, highlighting toggles, guitar switches and new tunings all keep it.
class LeftHandedNeck {
public:
    explicit LeftHandedNeck(App& app) : app_(app) {}

    // At every entry: wires the pair and shows the button that turns the other hand on.
    void enterScreen();

    void turnLeftHanded(runtime::Event& touch);
    void turnRightHanded(runtime::Event& touch);

private:
    // Like the highlighting toggles: the screen is rebuilt through "capoE", so the neck and
    // the open strings are loaded again, drawn for the hand now chosen.
    void switchTo(int leftHanded);

    App& app_;
};

} // namespace plectaro
