#include "services/status_panel.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/host_link.hpp"
#include "services/reward_time.hpp"

namespace plectaro {

namespace {
void setIndicator(App& app, const char* name, const char* text, std::uint32_t color) {
    auto& field = app.controlAs<runtime::TextField>(name);
    field.setText(text);
    field.color = color;
}
} // namespace

void StatusPanel::resetIndicators() {
    setIndicator(app_, controls::shell::admobBanReceiveIndicator, "off", 0x999999);
    setIndicator(app_, controls::shell::admobIntReceiveIndicator, "off", 0x999999);
    setIndicator(app_, controls::shell::admobRewReceiveIndicator, "off", 0x999999);
    setIndicator(app_, controls::shell::netWorkErrorText, "", 0xFFCCCC);
    app_.control(controls::shell::relaunchNotice).visible = false;
    app_.controlAs<runtime::TextField>(controls::shell::timeIndicator).setText("");
    app_.controlAs<runtime::TextField>(controls::shell::urlMonitorIndicator).setText("uM");
}

void StatusPanel::statusIndicatorsVis() {
    app_.host->equaliseParentChildvars();
    app_.reward->whichAppType();
    app_.control(controls::shell::timeIndicator).visible = app_.state.REWARD_ACTIVE == 1;
}

void StatusPanel::GetMem() {
    // The memory texts belong to the debug panel, which this build does not draw yet.
}

void StatusPanel::hideDebugPanel() {
    app_.control(controls::shell::debugPanel).visible = false;
}

void StatusPanel::initUrlMonitor() {
    services::ReachabilityMonitor* monitor = app_.platform.reachability;
    if (monitor == nullptr || !monitor->supported()) {
        return;
    }
    monitor->start(app_.settings.probeUrl, {200, 204}, 0);
    app_.state.urlMonitor = true;
}

} // namespace plectaro
