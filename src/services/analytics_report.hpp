#pragma once

namespace plectaro {

class App;

// Screen views for the analytics service.
class AnalyticsReport {
public:
    explicit AnalyticsReport(App& app) : app_(app) {}

    // One guarded block: any failure leaves the app without analytics.
    void setUp();
    void analyticsScreen();

private:
    App& app_;
};

} // namespace plectaro
