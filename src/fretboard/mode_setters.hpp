#pragma once

#include <string_view>

namespace plectaro {

class App;

// The mode setters of the fifteen tunings (GuitarE, GuitarEopenD, ...): make a base mode
// current, write its label into guitarName and set OpenMode. Nothing else changes.
// Returns false for a name that is not a setter's.
bool runModeSetter(App& app, std::string_view setterName);
// The same by the base mode's id; capo variants have no setter and are refused.
bool setBaseMode(App& app, int modeId);

} // namespace plectaro
