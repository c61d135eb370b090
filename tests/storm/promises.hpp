#pragma once

#include "support/headless_app.hpp"

#include <string>

// What the app promises after any event, written from how the app is meant to behave (the
// screen map, the back stack, the fretboard rows as written), not read from its code.
// Each check returns an empty string when the promise holds, else what broke.
namespace plectaro::storm {

// Facts about the run so far that the promises depend on.
struct RunFacts {
    bool homeSeen = false;
    // A hosted run whose menu button or first-page back may have taken the keys away.
    bool keysMayBeGone = false;
};

// A resting place of the sequence, the back stack, the two highlight flags, the edition
// flag against the reward, the home screen's reset and, on a fretboard screen, its lists,
// names, wiring, mode, label and controls.
std::string checkSteadyState(testing::HeadlessApp& h, const RunFacts& facts);

// The fret and string names of the neck artwork, in id order, from the naming rule.
std::string writtenFretName(int id);
std::string writtenStringName(int id);

// Hertz of a pitch index (0 = B0, 46 = A4 at 440 Hz).
double hertzOf(int pitch);

// Whether a panel that makes the shell's buttons do nothing is up.
bool rewardPanelUp(testing::HeadlessApp& h);

} // namespace plectaro::storm
