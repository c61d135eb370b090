#pragma once

namespace plectaro {

class App;

// Position 53: the main menu, and the reset of the tuning state at every entry.
class HomeScreen {
public:
    explicit HomeScreen(App& app) : app_(app) {}

    void enter();

private:
    App& app_;
};

} // namespace plectaro
