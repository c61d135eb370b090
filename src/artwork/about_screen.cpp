#include "artwork/artwork.hpp"
#include "artwork/look_kit.hpp"

namespace plectaro::artwork {

void buildAbout(runtime::Node& screens) {
    auto& layer = screens.add<runtime::Node>(std::string(layers::About));
    addText(layer, "payStatus", 0, 820, 640, 40, "", 26, palette::BrassLight);
}

} // namespace plectaro::artwork
