/*
 * Assembles all artwork in one pass, registering the assets before the shell overlay is handed the
 * library.
 */
#include "artwork/artwork.hpp"

namespace plectaro::artwork {

void build(runtime::Stage& stage, runtime::AssetLibrary& library, ShownValues shown) {
    registerFretboardAssets(library, shown);
    runtime::Node& screens = stage.screens();
    buildIntro(screens);
    buildHome(screens);
    buildTuningMenus(screens);
    buildAbout(screens);
    buildHelpScreens(screens);
    buildFretboardScreens(screens);
    // Hides the screen layers only; overlay pieces are built afterwards and keep their builders'
    // visibility.
    for (const auto& layer : screens.children()) {
        layer->visible = false;
    }
    buildShellOverlay(stage.overlay(), library);
    buildHelpPopups(stage.overlay(), shown.lang);
}

} // namespace plectaro::artwork
