#pragma once

namespace plectaro {

class App;

// The routine at position 1: reads the device, sets the build flags and every start value,
// sets the services up, and lets the intro play on to the home screen.
class Startup {
public:
    explicit Startup(App& app) : app_(app) {}

    void run();

private:
    void readDevice();
    void setDisplay();
    void setBuildFlags();
    void setStatusDefaults();
    void buildAdTexts();
    void createAskAgainTimer();
    void setStoreAddresses();

    App& app_;
};

} // namespace plectaro
