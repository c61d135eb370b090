#pragma once

namespace plectaro {

class App;

// The status refresh that every screen entry runs, the memory readout and the monitor.
class StatusPanel {
public:
    explicit StatusPanel(App& app) : app_(app) {}

    void statusIndicatorsVis();
    void GetMem();
    void hideDebugPanel();
    void initUrlMonitor();
    // The indicators' start values (the display state start-up sets).
    void resetIndicators();

private:
    App& app_;
};

} // namespace plectaro
