#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// Positions 56 and 57: the fifteen tuning buttons.
class TuningMenus {
public:
    explicit TuningMenus(App& app) : app_(app) {}

    void enterPage1();
    void enterPage2();

private:
    App& app_;
};

} // namespace plectaro
