#include "screens/localisation.hpp"

#include "platform/runtime/node.hpp"

namespace plectaro {

void Localisation::remapLanguage() {}

runtime::Node& Localisation::variantSwitch(runtime::Node& parent, std::string_view base, bool) {
    return *parent.find(base);
}

} // namespace plectaro
