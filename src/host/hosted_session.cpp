/*
 * Swaps one window between the host's runtime and a sub-app's, creating the app and its runtime at
 * each opening and destroying them at each close. The shared host and its screen persist across
 * runs. Teardown has a fixed order: the window returns to the host, then the app goes, then the
 * runtime it refers to.
 */
#include "host/hosted_session.hpp"

#include "app/plectaro_app.hpp"
#include "model/screen_positions.hpp"

namespace plectaro::host {

// The parameter is moved from first, so the host's timing is read from settings_, which is
// declared before host_.
HostedSession::HostedSession(runtime::Runtime& hostRuntime, services::Platform platform,
                             BuildSettings settings, Show show)
    : hostRuntime_(hostRuntime), platform_(platform), settings_(std::move(settings)),
      show_(std::move(show)),
      host_(hostRuntime, {settings_.REWARD_OFFER_MINUTES, settings_.SUBSEQUENT_OFFERS_DELAY_TIME}),
      screen_(hostRuntime, host_), self_(std::make_shared<HostedSession*>(this)) {
    settings_.INDEPENDANT = 0;
    platform_.host = &host_;
    screen_.onOpen = [this] { openSubApp(); };
    host_.onDestroySub = [this, weak = std::weak_ptr(self_)] {
        hostRuntime_.post([weak] {
            if (auto self = weak.lock()) {
                (*self)->closeSubApp();
            }
        });
    };
}

HostedSession::~HostedSession() {
    // Expires the weak pointer, so a removal still queued on the host runtime does nothing.
    self_.reset();
    // The window must not be left drawing a runtime that is about to go.
    if (app_) {
        show_(hostRuntime_);
    }
    app_.reset();
    subRuntime_.reset();
}

void HostedSession::openSubApp() {
    if (app_) {
        return;
    }
    // A fresh runtime per opening: the app's routines and controls are made once per run.
    subRuntime_ = std::make_unique<runtime::Runtime>(kPositionCount);
    show_(*subRuntime_);
    app_ = std::make_unique<PlectaroApp>(*subRuntime_, platform_, settings_);
    host_.fields().childAppInitiated = 1;
    ++opened_;
    app_->start();
}

void HostedSession::closeSubApp() {
    // Two requests in a row queue two closes; the second ends here and is not counted.
    if (!app_) {
        return;
    }
    show_(hostRuntime_);
    app_.reset();
    subRuntime_.reset();
    host_.fields().childAppInitiated = 0;
    ++handedBack_;
    screen_.refresh();
}

} // namespace plectaro::host
