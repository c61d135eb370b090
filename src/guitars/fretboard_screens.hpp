#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// Positions 67 (electric) and 69 (acoustic), and the re-entry position 68 ("capoE").
class FretboardScreens {
public:
    explicit FretboardScreens(App& app) : app_(app) {}

    void enterElectric();
    void enterAcoustic();
    void capoE();

private:
    App& app_;
};

} // namespace plectaro
