#include "core/app.hpp"

#include <stdexcept>
#include <string>

namespace plectaro {

namespace {

// Every name the code asks for is part of the artwork, so a miss is a programming error.
// It must stop the run with the name in every build type, not carry on with a dangling
// reference.
[[noreturn]] void missing(std::string_view what, std::string_view name) {
    throw std::logic_error(std::string(what) + " \"" + std::string(name) +
                           "\" is not in the artwork");
}

} // namespace

App::App(runtime::Runtime& rt, services::Platform p, BuildSettings s)
    : runtime(rt), platform(p), settings(std::move(s)) {}

bool App::isIOS() const {
    return state.versionS.find("IOS") != std::string::npos;
}

runtime::Node& App::control(std::string_view name) {
    runtime::Node* found = stage().overlay().find(name);
    if (found == nullptr) {
        found = stage().screens().find(name);
    }
    if (found == nullptr) {
        missing("control", name);
    }
    return *found;
}

runtime::Node& App::layer(std::string_view layerName) {
    runtime::Node* found = stage().screens().child(layerName);
    if (found == nullptr) {
        found = stage().overlay().child(layerName);
    }
    if (found == nullptr) {
        missing("screen layer", layerName);
    }
    return *found;
}

runtime::Node& App::onLayer(std::string_view layerName, std::string_view name) {
    runtime::Node* found = layer(layerName).find(name);
    if (found == nullptr) {
        missing("control", std::string(layerName) + "/" + std::string(name));
    }
    return *found;
}

} // namespace plectaro
