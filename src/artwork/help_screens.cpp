#include "artwork/artwork.hpp"

namespace plectaro::artwork {

void buildHelpScreens(runtime::Node& screens) {
    screens.add<runtime::Node>(std::string(layers::Help1));
    screens.add<runtime::Node>(std::string(layers::Help2));
}

} // namespace plectaro::artwork
