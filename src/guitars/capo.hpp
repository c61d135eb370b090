#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

class Capo {
public:
    explicit Capo(App& app) : app_(app) {}

private:
    App& app_;
};

} // namespace plectaro
