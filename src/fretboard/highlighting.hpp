#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

class Highlighting {
public:
    explicit Highlighting(App& app) : app_(app) {}

    // Same-note highlighting for a touched fret or open string.
    void highlightFret(int fretId);
    void highlightString(int stringId);

private:
    App& app_;
};

} // namespace plectaro
