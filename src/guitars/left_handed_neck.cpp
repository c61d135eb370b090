/*
 * Wires the two hand buttons at each screen entry and, on a press, stores the chosen hand,
 * silences the sounds and jumps to the label that rebuilds the screen.
 */
#include "guitars/left_handed_neck.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "fretboard/screen_layers.hpp"
#include "model/screen_positions.hpp"

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;
} // namespace

void LeftHandedNeck::enterScreen() {
    std::optional<FretboardLayers> layers = fretboardLayersHere(app_);
    if (!layers) {
        return;
    }
    runtime::Node& on = app_.onLayer(layers->base, controls::fretboard::leftHandedOnBtn);
    runtime::Node& off = app_.onLayer(layers->base, controls::fretboard::leftHandedOffBtn);
    on.addListener(EventType::Press, Listener(this, &LeftHandedNeck::turnLeftHanded));
    off.addListener(EventType::Press, Listener(this, &LeftHandedNeck::turnRightHanded));
    // Only the value 1 counts as left-handed; any other value shows the on button.
    const bool left = app_.state.leftHanded == 1;
    on.visible = !left;
    off.visible = left;
}

void LeftHandedNeck::turnLeftHanded(runtime::Event&) {
    switchTo(1);
}

void LeftHandedNeck::turnRightHanded(runtime::Event&) {
    switchTo(0);
}

void LeftHandedNeck::switchTo(int leftHanded) {
    if (!onFretboardScreen(app_)) {
        return;
    }
    // Stored before the jump, because the rebuilt screen reads the choice, as enterScreen does.
    app_.state.leftHanded = leftHanded;
    stopAllSounds(app_);
    app_.sequence().gotoAndStop(kCapoELabel);
}

} // namespace plectaro
