#pragma once

#include "artwork/look_kit.hpp"
#include "model/fretboard_layout.hpp"

#include <array>
#include <string_view>

namespace plectaro::artwork {

// The three lit looks of a note button; at rest it draws nothing and the neck shows
// through.
struct NoteButtonLooks {
    LookPtr touched;
    LookPtr fading;
    LookPtr highlighted;
    LookPtr unison; // over the highlighted look of a place that sounds the touched pitch
};

// Every look of one guitar's necks and strips that does not depend on the tuning. Built
// once per run and shared by every button of a kind, so the desktop caches one texture
// each instead of one per button.
struct GuitarArt {
    LookPtr fingerboard;
    LookPtr leftHandedFingerboard;
    // Fret rows differ in height, so each row has its own looks, shared by its six frets.
    std::array<NoteButtonLooks, kFretsPerString> frets;
    NoteButtonLooks openStrings;
    LookPtr capoBar;
    LookPtr capoBadge;
    LookPtr capoArrowUp;
    LookPtr capoArrowDown;
};

const GuitarArt& guitarArt(bool electric);

// The strip of open strings names the notes they sound, so it depends on the tuning, and
// spells them as the readouts do in the interface language (B is "H" in some); the
// left-handed strip is its mirror image.
LookPtr openStringStripLook(int modeId, bool electric, std::string_view lang, bool leftHanded);

} // namespace plectaro::artwork
