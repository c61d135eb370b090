#include "artwork/artwork.hpp"
#include "artwork/look_kit.hpp"

namespace plectaro::artwork {

void buildFretboardScreens(runtime::Node& screens) {
    for (std::string_view name : {layers::Electric, layers::Acoustic}) {
        auto& layer = screens.add<runtime::Node>(std::string(name));
        addText(layer, "noteDisplay", 20, 930, 140, 60, "", 44, palette::Cream);
        addText(layer, "noteDisplay2", 20, 990, 140, 50, "", 32, palette::Cream);
        addText(layer, "HertzDisplay", 470, 930, 150, 50, "", 36, palette::Cream);
        addText(layer, "HertzDisplay3", 170, 990, 300, 40, "", 24, palette::Cream);
    }
}

void buildFretboardTops(runtime::Node& overlay) {
    overlay.add<runtime::Node>(std::string(layers::ElectricTop)).visible = false;
    overlay.add<runtime::Node>(std::string(layers::AcousticTop)).visible = false;
}

} // namespace plectaro::artwork
