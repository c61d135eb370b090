/*
 * Answers a touch on a fret or an open string: it notes the content of the two panes, applies
 * same-note highlighting or multi-note marking as the flags ask, and writes the readout. Both
 * handlers work from the button's id and differ in the lookup that turns it into a pitch. A place
 * without a pitch in the current mode leaves the displays as they were.
 */
#include "fretboard/note_touch.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "fretboard/fretboard_wiring.hpp"
#include "fretboard/highlighting.hpp"
#include "model/note_names.hpp"
#include "model/scientific_pitch.hpp"
#include "model/tuning_catalogue.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "services/status_panel.hpp"

namespace plectaro {

void NoteTouch::showNote(PitchIndex p) {
    if (!isPitch(p)) {
        return;
    }
    NoteReadout readout = describeNote(p, app_.state.lang);
    const std::string octave = scientificPitchName(p, app_.state.lang);
    // Both layers are written whichever screen is current, so the two readouts stay alike.
    for (std::string_view layer : {artwork::layers::Electric, artwork::layers::Acoustic}) {
        app_.onLayerAs<runtime::TextField>(layer, controls::fretboard::noteDisplay)
            .setText(readout.letter);
        app_.onLayerAs<runtime::TextField>(layer, controls::fretboard::noteDisplay2)
            .setText(readout.solfege);
        app_.onLayerAs<runtime::TextField>(layer, controls::fretboard::HertzDisplay)
            .setText(readout.hertz);
        app_.onLayerAs<runtime::TextField>(layer, controls::fretboard::HertzDisplay3)
            .setText(readout.landmark);
        app_.onLayerAs<runtime::TextField>(layer, controls::fretboard::octaveDisplay)
            .setText(octave);
    }
}

// The content is read again at each touch, so the state follows whatever artwork the panes hold at
// that moment.
void NoteTouch::takeHighlightTargets() {
    app_.state.whichFrets =
        app_.controlAs<runtime::ScrollPane>(controls::shell::FRETBOARDSCROLLER_G).content();
    app_.state.whichPickupNote =
        app_.controlAs<runtime::ScrollPane>(controls::shell::TUNERSCROLLER_G).content();
}

void NoteTouch::onBtnOverHz(runtime::Event& touch) {
    app_.status->GetMem();
    runtime::Node& button = *touch.currentTarget;
    int id = button.id;
    takeHighlightTargets();
    if (app_.state.SameNotesOffOn == 1) {
        app_.highlighting->highlightFret(id);
    }
    // With its release handler gone, lifting the finger no longer puts this button back, and the
    // mark stays.
    if (app_.state.MultiNotesOffOn == 1) {
        app_.wiring->detachRelease(button);
    }
    if (auto pitch = fretPitch(app_.state.GuitarFretMode, id)) {
        showNote(*pitch);
    }
}

void NoteTouch::playPickup_Guit(runtime::Event& touch) {
    runtime::Node& button = *touch.currentTarget;
    // Only a Clip has frames to play. This comes before the highlighting, which then moves the
    // button on to its highlighted frame; in the reverse order the touched look would win.
    if (auto* clip = dynamic_cast<runtime::Clip*>(&button)) {
        clip->gotoAndPlay("GREENOVER");
    }
    int id = button.id;
    takeHighlightTargets();
    if (app_.state.SameNotesOffOn == 1) {
        app_.highlighting->highlightString(id);
    }
    if (app_.state.MultiNotesOffOn == 1) {
        app_.wiring->detachRelease(button);
    }
    if (auto pitch = openStringPitch(app_.state.GuitarFretMode, id)) {
        showNote(*pitch);
    }
}

} // namespace plectaro
