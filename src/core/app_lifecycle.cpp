#include "core/app_lifecycle.hpp"

#include "core/app.hpp"

namespace plectaro {

void AppLifecycle::onDeactivate(runtime::Event&) {
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->stopAll();
    }
    // While ad-free minutes run, the reward countdown must go on in the background.
    if (app_.state.REWARD_ACTIVE == 0) {
        app_.runtime.pause();
    }
    app_.stage().addListener(runtime::EventType::Activate,
                             runtime::Listener(this, &AppLifecycle::onActivate));
}

void AppLifecycle::onActivate(runtime::Event&) {
    app_.runtime.resume();
    app_.stage().removeListener(runtime::EventType::Activate,
                                runtime::Listener(this, &AppLifecycle::onActivate));
}

void AppLifecycle::volumeEight() {
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->setVolume(0.8, 0.0);
    }
}

void AppLifecycle::volumeOff() {
    if (app_.platform.sound != nullptr) {
        app_.platform.sound->setVolume(0.0, 0.0);
        app_.platform.sound->stopAll();
    }
}

void AppLifecycle::GARBAGE_COLLECTION_PAUSE() {
    // Nothing is garbage-collected here; the platform hands freed heap back to the system.
    if (app_.platform.memory != nullptr) {
        app_.platform.memory->collectNow();
    }
}

} // namespace plectaro
