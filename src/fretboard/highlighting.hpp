#pragma once

#include "model/pitch.hpp"
#include "platform/runtime/event.hpp"

#include <optional>
#include <string_view>

namespace plectaro {

class App;

// Same-note highlighting (every place of the touched note lights up, standard tuning only)
// and multi-note marking (every touched place stays lit), with their two pairs of buttons.
class Highlighting {
public:
    explicit Highlighting(App& app) : app_(app) {}

    // Same-note highlighting for a touched fret or open string; the places that sound the
    // touched pitch itself also carry the unison mark.
    void highlightFret(int fretId);
    void highlightString(int stringId);
    // Every fret and open string of one pitch class back at rest (hideNotesC ... hideNotesGSH).
    void hideNotes(int pitchClass);

    void SameNotesListeners();
    void MultiNotesListeners();
    void ShowSameNotes(runtime::Event& touch);
    void HideSameNotes(runtime::Event& touch);
    void ShowMultiNotes(runtime::Event& touch);
    void HideMultiNotes(runtime::Event& touch);

    // The button of each pair that the flags call for: the one that turns a mode on while
    // it is off, the one that turns it off while it is on.
    void showButtonsForFlags();

private:
    void light(int pitchClass, std::optional<PitchIndex> touched);
    void show(std::string_view button, bool shown);
    void reEnter();

    App& app_;
};

} // namespace plectaro
