/*
 * Looks a field up in the state first, then in the catalogue; an unknown field gives an empty
 * string.
 */
#include "guitars/held_labels.hpp"

#include "core/app_state.hpp"
#include "model/label_fields.hpp"

namespace plectaro {

std::string heldLabel(const AppState& state, std::string_view field) {
    if (auto held = state.tuningLabels.find(field); held != state.tuningLabels.end()) {
        return held->second;
    }
    return std::string(labelOfField(field).value_or(""));
}

} // namespace plectaro
