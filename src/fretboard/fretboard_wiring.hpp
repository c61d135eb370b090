#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

class FretboardWiring {
public:
    explicit FretboardWiring(App& app) : app_(app) {}

    void killLis();
    // Multi-note marking: the button keeps its touched look.
    void detachRelease(runtime::Node& button);

private:
    App& app_;
};

} // namespace plectaro
