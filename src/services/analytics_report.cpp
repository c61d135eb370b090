/*
 * Connects the app to its analytics service and reports screen views; setUp must have stored a
 * tracker before analyticsScreen sends anything.
 */
#include "services/analytics_report.hpp"

#include "core/app.hpp"

namespace plectaro {

void AnalyticsReport::setUp() {
    services::Analytics* analytics = app_.platform.analytics;
    try {
        if (analytics == nullptr || !analytics->supported()) {
            return;
        }
        app_.state.tracker = analytics->tracker(app_.settings.ANALYTICS_PROPERTY_ID);
        if (!app_.state.tracker) {
            return;
        }
        app_.state.tracker->enableAdvertisingIdCollection(true);
        app_.state.referrer = analytics->installReferrer();
        analytics->setLocalDispatchPeriod(1);
        app_.state.tracker->enableExceptionReporting(true);
    } catch (...) {
        // Analytics is optional: the app runs on without it.
    }
}

// Takes the name from AppState, so state.screen must be up to date before the call. Without a
// tracker the view is dropped, not kept for later.
void AnalyticsReport::analyticsScreen() {
    services::Analytics* analytics = app_.platform.analytics;
    if (analytics == nullptr || !analytics->supported() || !app_.state.tracker) {
        return;
    }
    app_.state.tracker->setScreenName(app_.state.screen);
    app_.state.tracker->sendScreenView();
}

} // namespace plectaro
