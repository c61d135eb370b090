#pragma once

namespace plectaro::services {

// Ending the run. Activation and deactivation arrive as stage events, keys as key events.
class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void exit() = 0;
    // The end that promises a fresh start ("updating with relaunch"): platforms that can
    // start the app again do so once this run has ended; the others just end it.
    virtual void relaunch() { exit(); }
};

} // namespace plectaro::services
