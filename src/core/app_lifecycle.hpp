#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// Background and foreground, the volume operations and the memory collection point.
class AppLifecycle {
public:
    explicit AppLifecycle(App& app) : app_(app) {}

    void onDeactivate(runtime::Event& e);
    void onActivate(runtime::Event& e);
    void volumeEight();
    void volumeOff();
    void GARBAGE_COLLECTION_PAUSE();

private:
    App& app_;
};

} // namespace plectaro
