/*
 * Looks a tuning up in the catalogue and copies its id, label and open mode into the state
 * together; a failed lookup leaves the state untouched.
 */
#include "fretboard/mode_setters.hpp"

#include "core/app.hpp"
#include "model/tuning_catalogue.hpp"

namespace plectaro {

namespace {
void apply(App& app, const TuningMode& mode) {
    app.state.GuitarFretMode = mode.modeId;
    app.state.guitarName = std::string(mode.label);
    app.state.OpenMode = std::string(mode.openMode);
}
} // namespace

bool runModeSetter(App& app, std::string_view setterName) {
    const TuningMode* mode = findModeBySetter(setterName);
    if (mode == nullptr) {
        return false;
    }
    apply(app, *mode);
    return true;
}

bool setBaseMode(App& app, int modeId) {
    const TuningMode* mode = findMode(modeId);
    // A capo variant is found by its id, but its empty modeSetter gets it refused.
    if (mode == nullptr || mode->modeSetter.empty()) {
        return false;
    }
    apply(app, *mode);
    return true;
}

} // namespace plectaro
