#include "artwork/artwork.hpp"

namespace plectaro::artwork {

void buildTuningMenus(runtime::Node& screens) {
    screens.add<runtime::Node>(std::string(layers::Menu1));
    screens.add<runtime::Node>(std::string(layers::Menu2));
}

} // namespace plectaro::artwork
