#pragma once

namespace plectaro {

class App;

// Setting the ad network up at start and tracking what has loaded.
class AdSetup {
public:
    explicit AdSetup(App& app) : app_(app) {}

    // The unit ids by edition, test mode and platform.
    void chooseUnitIds();
    // The play-services check, the network's initialisation and the first requests, as one
    // guarded block.
    void setUp();

private:
    App& app_;
};

} // namespace plectaro
