/*
 * Translates the sequence's position into the layers that hold the fretboard controls, and gives
 * the fretboard code a shared way to stop sound.
 */
#include "fretboard/screen_layers.hpp"

#include "artwork/artwork.hpp"
#include "core/app.hpp"
#include "model/screen_positions.hpp"

namespace plectaro {

namespace {
constexpr FretboardLayers kElectricLayers{artwork::layers::Electric, artwork::layers::ElectricTop,
                                          false};
constexpr FretboardLayers kAcousticLayers{artwork::layers::Acoustic, artwork::layers::AcousticTop,
                                          true};
} // namespace

std::optional<FretboardLayers> fretboardLayersHere(App& app) {
    switch (app.sequence().current()) {
    case kElectricPosition:
        return kElectricLayers;
    case kAcousticPosition:
        return kAcousticLayers;
    case kCapoEPosition:
        // This position has no layers of its own, so the guitar recorded in isAcoustic decides.
        return app.state.isAcoustic == 1 ? kAcousticLayers : kElectricLayers;
    default:
        return std::nullopt;
    }
}

// Stricter than fretboardLayersHere: the re-entry position does not count as a screen.
bool onFretboardScreen(App& app) {
    const int here = app.sequence().current();
    return here == kElectricPosition || here == kAcousticPosition;
}

void stopAllSounds(App& app) {
    // A platform may supply no sound service; then there is nothing to stop.
    if (app.platform.sound != nullptr) {
        app.platform.sound->stopAll();
    }
}

} // namespace plectaro
