#pragma once

#include "model/pitch.hpp"
#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// What a touch on a fret or an open string shows: the note's names, frequency and remark.
class NoteTouch {
public:
    explicit NoteTouch(App& app) : app_(app) {}

    // Writes the four note displays of both fretboard screens for pitch p.
    void showNote(PitchIndex p);
    // The fret touch handler; the wiring has already put the button into its touched state.
    void onBtnOverHz(runtime::Event& touch);
    // The open-string touch handler.
    void playPickup_Guit(runtime::Event& touch);

private:
    void takeHighlightTargets();

    App& app_;
};

} // namespace plectaro
