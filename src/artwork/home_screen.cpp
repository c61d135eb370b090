#include "artwork/artwork.hpp"

namespace plectaro::artwork {

void buildHome(runtime::Node& screens) { screens.add<runtime::Node>(std::string(layers::Home)); }

} // namespace plectaro::artwork
