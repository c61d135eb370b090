#pragma once

namespace plectaro {

struct AppState;

// The 35 mode constants and the 36 tuning labels, always the same values; written at every
// home entry. The fretboard screens' own labels are among them.
void writeCatalogueConstants(AppState& state);

} // namespace plectaro
