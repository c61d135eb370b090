#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/look_kit.hpp"

namespace plectaro::artwork {

void buildIntro(runtime::Node& screens) {
    auto& layer = screens.add<runtime::Node>(std::string(layers::Intro));
    addPicture(
        layer, "introBackdrop", 0, 0, 640, 1136,
        makeLook(640, 1136,
                 {gradientRect(0, 0, 640, 1136, palette::NightLight, palette::Night),
                  ellipse(170, 300, 300, 300, palette::Brass),
                  ellipse(215, 345, 210, 210, palette::Night),
                  rect(300, 120, 40, 330, palette::BrassLight, 8),
                  text(0, 700, 640, 90, "Plectaro", 84, palette::Cream, true),
                  text(0, 800, 640, 50, "learn every note of the neck", 30, palette::BrassLight)}));
    // The edition label ("Ads Version" in the free build).
    addText(layer, controls::intro::FreeOrPaid, 0, 900, 640, 50, "", 30, palette::Grey);
}

} // namespace plectaro::artwork
