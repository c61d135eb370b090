#pragma once

#include "platform/services/reachability.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace plectaro {

class App;

// The colours the status texts speak in.
namespace status_colors {
inline constexpr std::uint32_t Grey = 0x999999;
inline constexpr std::uint32_t Loaded = 0x00EE00;
inline constexpr std::uint32_t NoFill = 0xFFCC00;
inline constexpr std::uint32_t Offline = 0xCC0000;
inline constexpr std::uint32_t Requested = 0xFF9900;
inline constexpr std::uint32_t StatusText = 0xFFCCCC;
} // namespace status_colors

// Two decimals, whole numbers included: 12.5 MB reads "12.50".
std::string megabytes(std::uint64_t bytes);

// The reachability monitor, the status refresh that every screen entry runs, the status
// texts with the hearts, the debug panel and the memory readout.
class StatusPanel {
public:
    explicit StatusPanel(App& app) : app_(app) {}

    void initUrlMonitor();
    void onNetworkChange();
    void announceStatus(services::ReachabilityReport report);

    void statusIndicatorsVis();
    // What the status refresh shows over the about screen, entered now: the status texts and
    // the heart of the network's state.
    std::vector<std::string> shownOnAbout() const;
    void showRedHeart();
    void showBlackHeart();
    void hideHearts();
    void DebugVarDump();
    void GetMem();
    void hideDebugPanel();
    bool debugPanelVisible();
    // The indicators' start values (the display state start-up sets).
    void resetIndicators();

    // One of the status texts, with its colour.
    void setText(const char* name, const std::string& text, std::uint32_t color);
    void setText(const char* name, const std::string& text);
    const std::string& text(const char* name);

private:
    void showStatusTexts(bool shown);

    App& app_;
};

} // namespace plectaro
