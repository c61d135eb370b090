#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

class HelpPopups {
public:
    explicit HelpPopups(App& app) : app_(app) {}

private:
    App& app_;
};

} // namespace plectaro
