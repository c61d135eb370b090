#include "artwork/artwork.hpp"

namespace plectaro::artwork {

void registerFretboardAssets(runtime::AssetLibrary&) {}

} // namespace plectaro::artwork
