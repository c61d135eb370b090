/*
 * Turns a touched place into lit buttons across the neck and runs the two pairs of mode buttons. A
 * touch is reduced to a pitch class, read from standard tuning, and a pitch, read from the current
 * mode; light() then lights the one class and puts the others to rest. The mode handlers light
 * nothing themselves: they write the two flags, stop the sound and jump to the capoE label, so
 * that the rebuilt screen takes the new mode up. Turning one mode on turns the other off.
 */
#include "fretboard/highlighting.hpp"

#include "artwork/control_names.hpp"
#include "artwork/fret_button.hpp"
#include "core/app.hpp"
#include "fretboard/screen_layers.hpp"
#include "model/highlight_sets.hpp"
#include "model/screen_positions.hpp"
#include "model/tuning_catalogue.hpp"

#include <cstddef>

namespace plectaro {

namespace {
using runtime::Clip;
using runtime::EventType;
using runtime::Listener;
} // namespace

// An id outside the fret range is ignored. The class follows standard tuning whatever the mode,
// while the pitch follows GuitarFretMode; if the mode has no pitch for the fret, the class still
// lights but no unison mark is shown.
void Highlighting::highlightFret(int fretId) {
    if (isFretId(fretId)) {
        light(standardPitchClassOfFret(fretId), fretPitch(app_.state.GuitarFretMode, fretId));
    }
}

void Highlighting::highlightString(int stringId) {
    if (isOpenStringId(stringId)) {
        light(standardPitchClassOfString(stringId),
              openStringPitch(app_.state.GuitarFretMode, stringId));
    }
}

namespace {

// A lit place that sounds the touched pitch itself carries the unison mark over its
// same-note mark; the other octaves of the name are lit without it.
void markUnison(Clip& button, std::optional<PitchIndex> sounds, std::optional<PitchIndex> touched) {
    // Buttons without a mark are passed over. The has_value test matters because two empty
    // optionals compare equal: without it, a touch with no pitch would mark each place that has no
    // pitch either.
    if (runtime::Node* mark = button.child(artwork::kUnisonMarkName)) {
        mark->visible = touched.has_value() && sounds == touched;
    }
}

} // namespace

// The touched button is one of its class, so its highlighted state takes over from the
// touched state it was just given; the eleven other classes go out.
void Highlighting::light(int pitchClass, std::optional<PitchIndex> touched) {
    const AppState& s = app_.state;
    // The ids in the sets index straight into both lists, so nothing is lit until each list holds
    // its full count of buttons.
    if (s.fretboardArr.size() != kFretButtonCount || s.stringsArr.size() != kStringCount) {
        return;
    }
    // One pass both clears and lights, so the last touched note needs no remembering: with class 4
    // touched, the set of class 4 is lit and each other set goes to hideNotes.
    for (const HighlightSet& set : kHighlightSets) {
        if (set.pitchClass != pitchClass) {
            hideNotes(set.pitchClass);
            continue;
        }
        for (int id : set.fretIds()) {
            Clip& button = *s.fretboardArr[static_cast<std::size_t>(id)];
            button.gotoAndStop(artwork::note_button::kHighlighted);
            markUnison(button, fretPitch(s.GuitarFretMode, id), touched);
        }
        for (int id : set.openStringIds()) {
            Clip& button = *s.stringsArr[static_cast<std::size_t>(id)];
            button.gotoAndStop(artwork::note_button::kHighlighted);
            markUnison(button, openStringPitch(s.GuitarFretMode, id), touched);
        }
    }
}

void Highlighting::hideNotes(int pitchClass) {
    const AppState& s = app_.state;
    if (s.fretboardArr.size() != kFretButtonCount || s.stringsArr.size() != kStringCount) {
        return;
    }
    const HighlightSet& set = highlightSet(pitchClass);
    for (int id : set.fretIds()) {
        // A fret that resetSparesFret exempts for this mode and class keeps the frame it is on.
        // Open strings have no such exemption.
        if (!resetSparesFret(s.GuitarFretMode, pitchClass, id)) {
            s.fretboardArr[static_cast<std::size_t>(id)]->gotoAndStop(artwork::note_button::kRest);
        }
    }
    for (int id : set.openStringIds()) {
        s.stringsArr[static_cast<std::size_t>(id)]->gotoAndStop(artwork::note_button::kRest);
    }
}

void Highlighting::SameNotesListeners() {
    if (std::optional<FretboardLayers> layers = fretboardLayersHere(app_)) {
        app_.onLayer(layers->base, controls::fretboard::SameNotesOnBtn)
            .addListener(EventType::Press, Listener(this, &Highlighting::ShowSameNotes));
        app_.onLayer(layers->base, controls::fretboard::SameNotesOffBtn)
            .addListener(EventType::Press, Listener(this, &Highlighting::HideSameNotes));
    }
}

void Highlighting::MultiNotesListeners() {
    if (std::optional<FretboardLayers> layers = fretboardLayersHere(app_)) {
        app_.onLayer(layers->base, controls::fretboard::MultiNotesOnBtn)
            .addListener(EventType::Press, Listener(this, &Highlighting::ShowMultiNotes));
        app_.onLayer(layers->base, controls::fretboard::MultiNotesOffBtn)
            .addListener(EventType::Press, Listener(this, &Highlighting::HideMultiNotes));
    }
}

void Highlighting::show(std::string_view button, bool shown) {
    if (std::optional<FretboardLayers> layers = fretboardLayersHere(app_)) {
        app_.onLayer(layers->base, button).visible = shown;
    }
}

// Both screens come back through "capoE", which returns to the guitar that was shown.
void Highlighting::reEnter() {
    app_.sequence().gotoAndStop(kCapoELabel);
}

void Highlighting::ShowSameNotes(runtime::Event&) {
    show(controls::fretboard::SameNotesOnBtn, false);
    show(controls::fretboard::SameNotesOffBtn, true);
    show(controls::fretboard::MultiNotesOnBtn, true);
    // The flags must be written before reEnter, since the rebuilt screen picks its buttons from
    // them. The show calls also come before the jump because they act on the layer of the current
    // position.
    app_.state.MultiNotesOffOn = 0;
    app_.state.SameNotesOffOn = 1;
    stopAllSounds(app_);
    reEnter();
}

// The flags go off before the screen is rebuilt rather than after it, so that the rebuilt
// screen already shows the button that turns the mode back on; nothing else in the
// rebuild reads them.
void Highlighting::HideSameNotes(runtime::Event&) {
    show(controls::fretboard::SameNotesOnBtn, true);
    show(controls::fretboard::SameNotesOffBtn, false);
    stopAllSounds(app_);
    // The flags are cleared only if this mode is on. With SameNotesOffOn 0 and MultiNotesOffOn 1,
    // a press here leaves multi-note marking running.
    if (app_.state.SameNotesOffOn == 1) {
        app_.state.SameNotesOffOn = 0;
        app_.state.MultiNotesOffOn = 0;
    }
    reEnter();
}

void Highlighting::ShowMultiNotes(runtime::Event&) {
    show(controls::fretboard::MultiNotesOnBtn, false);
    show(controls::fretboard::MultiNotesOffBtn, true);
    show(controls::fretboard::SameNotesOnBtn, true);
    app_.state.SameNotesOffOn = 0;
    app_.state.MultiNotesOffOn = 1;
    stopAllSounds(app_);
    reEnter();
}

void Highlighting::HideMultiNotes(runtime::Event&) {
    show(controls::fretboard::MultiNotesOnBtn, true);
    show(controls::fretboard::MultiNotesOffBtn, false);
    stopAllSounds(app_);
    // Mirrors HideSameNotes: with this mode already off, a running same-note mode keeps its flag.
    if (app_.state.MultiNotesOffOn == 1) {
        app_.state.SameNotesOffOn = 0;
        app_.state.MultiNotesOffOn = 0;
    }
    reEnter();
}

// Sets all four buttons from the flags alone, so it corrects whatever an earlier entry left
// visible. Flags of 1 and 0 show SameNotesOffBtn and MultiNotesOnBtn and hide the other two; a
// value other than 1 counts as off.
void Highlighting::showButtonsForFlags() {
    const bool same = app_.state.SameNotesOffOn == 1;
    const bool multi = app_.state.MultiNotesOffOn == 1;
    show(controls::fretboard::SameNotesOnBtn, !same);
    show(controls::fretboard::SameNotesOffBtn, same);
    show(controls::fretboard::MultiNotesOnBtn, !multi);
    show(controls::fretboard::MultiNotesOffBtn, multi);
}

} // namespace plectaro
