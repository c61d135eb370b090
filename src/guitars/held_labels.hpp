#pragma once

#include <string>
#include <string_view>

namespace plectaro {

struct AppState;

// The text held in a label field (GnA1, GnE1 .. GnE15, GnE4a ...). The home screen writes
// them all at its entry; before that the catalogue's own text stands in.
std::string heldLabel(const AppState& state, std::string_view field);

} // namespace plectaro
