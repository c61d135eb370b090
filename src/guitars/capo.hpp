#pragma once

#include "platform/runtime/event.hpp"

#include <string_view>

namespace plectaro {

class App;

// The capo of the five families that take one: capoOff puts it on at fret 1, the badge on
// the neck moves it one fret on (from 4 back to 1), capoOn takes it off.
class Capo {
public:
    explicit Capo(App& app) : app_(app) {}

    void capoSwitch();
    void capBtOn();
    void capBtOff();
    void GoCAPO(runtime::Event& touch);
    void GoCAPOoff(runtime::Event& touch);

private:
    void show(std::string_view button, bool shown);
    // The screen is rebuilt in the new mode: "capoE" from the electric, "capoA" from the
    // acoustic screen.
    void reEnter();

    App& app_;
};

} // namespace plectaro
