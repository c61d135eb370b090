#pragma once

namespace plectaro::services {

// Ending the run. Activation and deactivation arrive as stage events, keys as key events.
class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    virtual void exit() = 0;
};

} // namespace plectaro::services
