/*
 * Moves or removes the capo by rewriting mode, capo number and label in the state and then
 * entering the screen again, which loads the neck for the new mode. The next step comes from a
 * table keyed by mode and CapoMode, the way back from the family whose range holds the mode. The
 * state must be complete before the jump, because the entry routine builds from it.
 */
#include "guitars/capo.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "fretboard/screen_layers.hpp"
#include "guitars/held_labels.hpp"
#include "model/capo_families.hpp"
#include "model/screen_positions.hpp"
#include "screens/navigation.hpp"

namespace plectaro {

namespace {
using runtime::EventType;
using runtime::Listener;
} // namespace

void Capo::capoSwitch() {
    std::optional<FretboardLayers> layers = fretboardLayersHere(app_);
    // The layers also resolve at the re-entry position; the second test limits the listeners to
    // the two real screens.
    if (!layers || !onFretboardScreen(app_)) {
        return;
    }
    app_.onLayer(layers->base, controls::fretboard::capoOff)
        .addListener(EventType::Press, Listener(this, &Capo::GoCAPO));
    app_.onLayer(layers->base, controls::fretboard::capoOn)
        .addListener(EventType::Press, Listener(this, &Capo::GoCAPOoff));
}

void Capo::show(std::string_view button, bool shown) {
    if (std::optional<FretboardLayers> layers = fretboardLayersHere(app_)) {
        app_.onLayer(layers->base, button).visible = shown;
    }
}

void Capo::capBtOn() {
    show(controls::fretboard::capoOn, true);
    show(controls::fretboard::capoOff, false);
}

void Capo::capBtOff() {
    show(controls::fretboard::capoOff, true);
    show(controls::fretboard::capoOn, false);
}

void Capo::reEnter() {
    const int here = app_.sequence().current();
    if (here == kElectricPosition) {
        app_.navigation->gotoLabel(kCapoELabel);
    } else if (here == kAcousticPosition) {
        app_.navigation->gotoLabel(kCapoALabel);
    }
}

void Capo::GoCAPO(runtime::Event&) {
    AppState& s = app_.state;
    stopAllSounds(app_);
    const CapoStep* step = findCapoStep(s.GuitarFretMode, s.CapoMode);
    // With no step for this mode the sound has stopped, but state and screen stay as they are.
    if (step == nullptr) {
        return;
    }
    s.CapoNum = step->newCapoNum;
    s.GuitarFretMode = step->newMode;
    s.guitarName = heldLabel(s, step->labelField);
    // A step that only moves the capo along leaves CapoMode and the two buttons alone.
    if (step->capoGoesOn) {
        capBtOn();
        s.CapoMode = "on";
    }
    reEnter();
}

void Capo::GoCAPOoff(runtime::Event&) {
    AppState& s = app_.state;
    capBtOff();
    s.CapoMode = "off";
    s.CapoNum = 0;
    stopAllSounds(app_);
    // One range test per family, in turn; a base mode set by one lies in no later range.
    for (const CapoFamily& family : kCapoFamilies) {
        // Both ends belong to the range: with a base of 20 and four positions, modes 20 to 24 all
        // return to 20. A mode outside every family keeps its id and causes no re-entry.
        if (s.GuitarFretMode >= family.baseMode &&
            s.GuitarFretMode <= family.baseMode + kCapoPositionCount) {
            s.GuitarFretMode = family.baseMode;
            s.guitarName = heldLabel(s, modeRecord(family.baseMode).labelField);
            reEnter();
        }
    }
}

} // namespace plectaro
