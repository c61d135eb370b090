#pragma once

#include "platform/runtime/node.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace plectaro::runtime {

// Named artwork: each name maps to a factory, so every load makes a fresh instance.
class AssetLibrary {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    void add(std::string name, Factory factory);
    bool has(std::string_view name) const;
    // A new instance, or nullptr for an unknown name.
    std::unique_ptr<Node> create(std::string_view name) const;
    std::size_t size() const { return factories_.size(); }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

} // namespace plectaro::runtime
