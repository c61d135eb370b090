#include "fretboard/catalogue_constants.hpp"

#include "core/app_state.hpp"
#include "model/label_fields.hpp"

namespace plectaro {

void writeCatalogueConstants(AppState& state) {
    for (const TuningMode& mode : kTuningModes) {
        state.modeConstants[std::string(mode.constantName)] = mode.modeId;
    }
    for (const LabelField& entry : kLabelFields) {
        state.tuningLabels[std::string(entry.field)] = std::string(entry.label);
    }
}

} // namespace plectaro
