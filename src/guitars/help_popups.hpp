#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// The fretboard's help pop-up: open while a finger holds it, one for standard tuning and
// one for the open and alternate tunings.
class HelpPopups {
public:
    explicit HelpPopups(App& app) : app_(app) {}

    void Helpchoice();
    void HELPOVER(runtime::Event& touch);
    void HELPOUT(runtime::Event& touch);

private:
    App& app_;
};

} // namespace plectaro
