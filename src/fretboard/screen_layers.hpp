#pragma once

#include <optional>
#include <string_view>

namespace plectaro {

class App;

// The two layers of a fretboard screen: the base under the panes, the top above them.
struct FretboardLayers {
    std::string_view base;
    std::string_view top;
    bool acoustic;
};

// The fretboard screen the sequence stands on: 67 electric, 69 acoustic, and at 68 the one
// that re-entry is about to rebuild. Nothing on any other position.
std::optional<FretboardLayers> fretboardLayersHere(App& app);

bool onFretboardScreen(App& app);

// Every fretboard control that silences the neck goes through here: the app never starts
// a sound itself, it only stops them all.
void stopAllSounds(App& app);

} // namespace plectaro
