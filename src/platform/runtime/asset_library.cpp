/*
 * Registers node factories by name and runs the matching one for each request, leaving the caller
 * as owner of the node.
 */
#include "platform/runtime/asset_library.hpp"

namespace plectaro::runtime {

void AssetLibrary::add(std::string name, Factory factory) {
    // Adding a name again replaces its earlier factory.
    factories_[std::move(name)] = std::move(factory);
}

bool AssetLibrary::has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

std::unique_ptr<Node> AssetLibrary::create(std::string_view name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        return nullptr;
    }
    std::unique_ptr<Node> node = it->second();
    // A name set by the factory itself is kept.
    if (node && node->name.empty()) {
        node->name = std::string(name);
    }
    return node;
}

} // namespace plectaro::runtime
