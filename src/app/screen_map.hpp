#pragma once

#include "model/screen_positions.hpp"

#include <array>
#include <string_view>

namespace plectaro {

class App;

enum class ScreenKind { StartUp, Intro, Redirect, Screen, ReEntry, TimedRedirect };

// One position of the screen sequence. A redirect goes on to `target`; with `pushTarget`
// it pushes that position once more after the jump.
struct ScreenRow {
    int position;
    std::string_view label;
    ScreenKind kind;
    void (*routine)(App&);
    std::string_view target;
    bool pushTarget;
    std::string_view layer;
    std::string_view topLayer;
};

// The rows that have a label, a routine or a layer; plain intro positions 2..51 (apart
// from the embedded entry 31, listed for its comment's sake) carry only the intro layer.
const std::array<ScreenRow, 20>& screenMap();
const ScreenRow* findScreenRow(int position);

// Labels, routines and layers onto the runtime's sequence.
void installScreenMap(App& app);

} // namespace plectaro
