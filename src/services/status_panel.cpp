/*
 * Turns network, advertising and reward state from the shared AppState into the texts, hearts and
 * debug readouts of the shell. A network change creates a monitor, whose reports set `netStatus`
 * and then run the same status refresh that screen entries use. The refresh reads the sequence
 * position and the debug panel's own visibility to decide what appears, so the class stores
 * nothing but its reference to the app. The app's `host`, `adPolicy` and `reward` must be in place
 * before the first report or refresh, because both go through them.
 */
#include "services/status_panel.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/host_link.hpp"
#include "model/screen_positions.hpp"
#include "services/ad_policy.hpp"
#include "services/reward_time.hpp"

#include <cstdio>

namespace plectaro {

namespace {

constexpr std::uint32_t kFalseFlag = 0xFF3333;
constexpr std::uint32_t kOn = 0x00FF00;
constexpr std::uint32_t kWarm = 0xFF9900;
constexpr std::uint32_t kNoFillFlag = 0xFF0000;

// How a debug row colours its value.
enum class Tint {
    // Keeps whatever colour the field already has, which is why `tinted` is given the current one.
    Unchanged,
    GreyWhenTrue, // a flag that is fine when set: red when it is not
    WarmWhenOne,
    RedWhenOne,
    GreenWhenOne,
    GreenWhenOneElseWarm,
};

// Pairs a text field of the debug panel with the way its value is written and coloured. A flag row
// still receives its value as 0 or 1.
struct DebugRow {
    const char* name;
    Tint tint;
    bool flag; // shown as "true" or "false" rather than as a number
};

// The rows with numbers or flags, in the panel's order; the texts follow in dumpTexts.
constexpr DebugRow kNumberRows[] = {
    {controls::debug::FreeTxt, Tint::Unchanged, false},
    {controls::debug::NetTxt, Tint::GreyWhenTrue, true},
    {controls::debug::RewATxt, Tint::WarmWhenOne, false},
    {controls::debug::NofTxt, Tint::RedWhenOne, false},
    {controls::debug::FullWatchTxt, Tint::WarmWhenOne, false},
    {controls::debug::VidFullViewTxt, Tint::WarmWhenOne, false},
    {controls::debug::ChildInitTxt, Tint::GreenWhenOne, false},
    {controls::debug::adClosedTxt, Tint::GreenWhenOne, false},
    {controls::debug::BanAdTxt, Tint::GreyWhenTrue, true},
    {controls::debug::IntAdTxt, Tint::GreyWhenTrue, true},
    {controls::debug::RewAdTxt, Tint::GreyWhenTrue, true},
    {controls::debug::FrameTxt, Tint::Unchanged, false},
    {controls::debug::AskWatchTxt, Tint::GreenWhenOneElseWarm, false},
    {controls::debug::WantsToTxt, Tint::GreenWhenOne, false},
    {controls::debug::MoreTxt, Tint::GreenWhenOne, false},
};

// The "one" tints compare with exactly 1, so a 2 falls to the other colour, while GreyWhenTrue
// accepts any non-zero value. For example, `noFill` at 1 gives 0xFF0000 and at 0 gives grey; a
// false `netStatus` gives 0xFF3333.
std::uint32_t tinted(Tint tint, int value, std::uint32_t current) {
    switch (tint) {
    case Tint::Unchanged:
        return current;
    case Tint::GreyWhenTrue:
        return value != 0 ? status_colors::Grey : kFalseFlag;
    case Tint::WarmWhenOne:
        return value == 1 ? kWarm : status_colors::Grey;
    case Tint::RedWhenOne:
        return value == 1 ? kNoFillFlag : status_colors::Grey;
    case Tint::GreenWhenOne:
        return value == 1 ? kOn : status_colors::Grey;
    case Tint::GreenWhenOneElseWarm:
        return value == 1 ? kOn : kWarm;
    }
    // Reached only by a value outside the enumerators; the colour then stays as it was.
    return current;
}

const char* flag(bool b) {
    return b ? "true" : "false";
}

// The texts that the about screen shows and every other screen hides.
constexpr const char* kStatusTexts[] = {
    controls::shell::urlMonitorIndicator,      controls::shell::netWorkErrorText,
    controls::shell::admobBanReceiveIndicator, controls::shell::admobIntReceiveIndicator,
    controls::shell::admobRewReceiveIndicator,
};

// Where the debug panel sits, and the row beside it that takes the four indicators.
constexpr double kDebugPanelX = 0;
constexpr double kDebugPanelY = 120;
constexpr double kIndicatorRowX = 420;
constexpr double kIndicatorRowY = 130;
constexpr double kIndicatorPitch = 52;

} // namespace

// Counts decimal megabytes of 1,000,000 bytes, not 1,048,576: 12,500,000 bytes read "12.50". The
// largest 64-bit count needs 17 characters, so the buffer has room to spare.
std::string megabytes(std::uint64_t bytes) {
    char buffer[32];
    double mb = static_cast<double>(bytes) / 1'000'000.0;
    // As to_chars would write it (the C locale's printf), also where a standard library
    // lacks floating to_chars.
    const int length = std::snprintf(buffer, sizeof buffer, "%.2f", mb);
    // snprintf returns the length it wanted to write, so a result of 32 or more would mean a cut
    // text, and a negative one an error.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        return "0.00";
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

void StatusPanel::setText(const char* name, const std::string& text, std::uint32_t color) {
    auto& field = app_.controlAs<runtime::TextField>(name);
    field.setText(text);
    field.color = color;
}

// Leaves the field's colour alone, so a colour set earlier carries over to the new text.
void StatusPanel::setText(const char* name, const std::string& text) {
    app_.controlAs<runtime::TextField>(name).setText(text);
}

const std::string& StatusPanel::text(const char* name) {
    return app_.controlAs<runtime::TextField>(name).text();
}

void StatusPanel::resetIndicators() {
    setText(controls::shell::admobBanReceiveIndicator, "off", status_colors::Grey);
    setText(controls::shell::admobIntReceiveIndicator, "off", status_colors::Grey);
    setText(controls::shell::admobRewReceiveIndicator, "off", status_colors::Grey);
    setText(controls::shell::netWorkErrorText, "", status_colors::StatusText);
    app_.control(controls::shell::relaunchNotice).visible = false;
    setText(controls::shell::timeIndicator, "");
    // The same text an Unavailable report writes; "uM~" appears only once a report finds the
    // network available.
    setText(controls::shell::urlMonitorIndicator, "uM");
}

// Without a reachability service that supports this device, no monitor is made and `netStatus`
// keeps the value it had.
void StatusPanel::initUrlMonitor() {
    services::Reachability* reachability = app_.platform.reachability;
    if (reachability == nullptr || !reachability->supported()) {
        return;
    }
    // Makes the first monitor at once; otherwise the state would stay unknown until the network
    // next changed. The callback below holds this panel's address, so the panel must outlive it.
    onNetworkChange();
    reachability->onNetworkChange = [this] { onNetworkChange(); };
}

void StatusPanel::onNetworkChange() {
    services::Reachability* reachability = app_.platform.reachability;
    if (reachability == nullptr) {
        return;
    }
    AppState& s = app_.state;
    std::unique_ptr<services::UrlMonitor> monitor =
        reachability->createMonitor(app_.settings.probeUrl, {200, 204});
    // Set before the start, so that a report made while starting is not missed.
    monitor->onStatus = [this](services::ReachabilityReport r) { announceStatus(r); };
    monitor->start();
    monitor->setPollInterval(0);
    // The monitor before keeps running and reporting: a network change never stops one.
    if (s.urlMonitor) {
        // Moved aside rather than overwritten, since replacing the pointer would destroy the
        // earlier monitor. The list therefore grows by one with each further network change.
        s.earlierUrlMonitors.push_back(std::move(s.urlMonitor));
    }
    s.urlMonitor = std::move(monitor);
}

// Reports arrive here from the current monitor and from earlier ones. Availability wins: if an
// earlier monitor reports Unavailable while the current one is available, the network still counts
// as on. Any other report, with the current monitor not available, changes nothing.
void StatusPanel::announceStatus(services::ReachabilityReport report) {
    AppState& s = app_.state;
    bool currentAvailable = s.urlMonitor && s.urlMonitor->available();
    // Without the ad network its status codes never show, so the panel tells the network
    // state in their place.
    bool adsMissing = !app_.adPolicy->adsSupported();
    if (report == services::ReachabilityReport::Available || currentAvailable) {
        s.netStatus = true;
        setText(controls::shell::urlMonitorIndicator, "uM~");
        if (adsMissing) {
            setText(controls::shell::netWorkErrorText, "network on (qz)");
        }
        // Runs after `netStatus` is set, because the refresh picks the heart from it.
        statusIndicatorsVis();
    } else if (report == services::ReachabilityReport::Unavailable) {
        s.netStatus = false;
        setText(controls::shell::urlMonitorIndicator, "uM");
        if (adsMissing) {
            setText(controls::shell::netWorkErrorText, "network off (qz)");
        }
        statusIndicatorsVis();
    }
}

void StatusPanel::statusIndicatorsVis() {
    AppState& s = app_.state;
    app_.host->equaliseParentChildvars();
    app_.adPolicy->AdmobBannerVis();
    if (debugPanelVisible()) {
        DebugVarDump();
    }
    app_.reward->whichAppType();
    app_.control(controls::shell::timeIndicator).visible = s.REWARD_ACTIVE == 1;
    app_.reward->goldCoinVis_MoreReward();
    // An open debug panel brings the status texts to every screen, as it lines the indicators up
    // beside itself. The hearts stay tied to the about screen: their methods test the position
    // again, so elsewhere with the panel open they leave both hearts untouched.
    if (app_.sequence().current() == kAboutPosition || debugPanelVisible()) {
        showStatusTexts(true);
        if (s.netStatus) {
            showRedHeart();
        } else {
            showBlackHeart();
        }
    } else {
        showStatusTexts(false);
        hideHearts();
    }
}

// Names controls without touching them, so it can be asked before the about screen is entered. It
// must agree with what `statusIndicatorsVis` shows there: the five status texts and one heart.
std::vector<std::string> StatusPanel::shownOnAbout() const {
    std::vector<std::string> shown(std::begin(kStatusTexts), std::end(kStatusTexts));
    shown.emplace_back(app_.state.netStatus ? controls::shell::heartRed
                                            : controls::shell::heartBlack);
    return shown;
}

void StatusPanel::showStatusTexts(bool shown) {
    for (const char* name : kStatusTexts) {
        app_.control(name).visible = shown;
    }
}

void StatusPanel::showRedHeart() {
    // Checks position and network itself, so a call that doesn't fit the state does nothing. Both
    // hearts are set together, so that only one shows.
    if (app_.sequence().current() == kAboutPosition && app_.state.netStatus) {
        app_.control(controls::shell::heartRed).visible = true;
        app_.control(controls::shell::heartBlack).visible = false;
    }
}

void StatusPanel::showBlackHeart() {
    if (app_.sequence().current() == kAboutPosition && !app_.state.netStatus) {
        app_.control(controls::shell::heartBlack).visible = true;
        app_.control(controls::shell::heartRed).visible = false;
    }
}

void StatusPanel::hideHearts() {
    app_.control(controls::shell::heartRed).visible = false;
    app_.control(controls::shell::heartBlack).visible = false;
}

void StatusPanel::DebugVarDump() {
    const AppState& s = app_.state;
    runtime::Node& panel = app_.control(controls::shell::debugPanel);
    panel.x = kDebugPanelX;
    panel.y = kDebugPanelY;
    // Matched to `kNumberRows` by index alone. The assertion below catches a differing count but
    // not a differing order, so a new or moved row has to change in both lists at the same place.
    const int values[] = {
        s.FREE,
        s.netStatus ? 1 : 0,
        s.REWARD_ACTIVE,
        s.noFill,
        s.rewardVidWatchedInFull,
        s.vidFullyViewed,
        s.childAppInitiated,
        s.adClosed,
        s.bannerStatus ? 1 : 0,
        s.interstitialStatus ? 1 : 0,
        s.rewardedVideoStatus ? 1 : 0,
        app_.sequence().current(),
        s.askToWatchAgain,
        s.wantsToWatch,
        s.moreRewards,
    };
    static_assert(std::size(values) == std::size(kNumberRows));
    for (std::size_t i = 0; i < std::size(kNumberRows); ++i) {
        auto& field = app_.controlAs<runtime::TextField>(kNumberRows[i].name);
        field.setText(kNumberRows[i].flag ? flag(values[i] != 0) : std::to_string(values[i]));
        // Passing the field's present colour lets an Unchanged row keep it.
        field.color = tinted(kNumberRows[i].tint, values[i], field.color);
    }
    setText(controls::debug::HouseIntTxt,
            flag(app_.control(controls::shell::houseInterstitials).visible));
    // Copies the words of the ad indicators, not their colours.
    setText(controls::debug::aRbTxt, text(controls::shell::admobBanReceiveIndicator));
    setText(controls::debug::aRiTxt, text(controls::shell::admobIntReceiveIndicator));
    setText(controls::debug::aRrTxt, text(controls::shell::admobRewReceiveIndicator));
    setText(controls::debug::MenuItemTxt, s.menuItemName);
    setText(controls::debug::csTypeTxt, s.csType);
    setText(controls::debug::RewTypeTxt, "OBS");
    setText(controls::debug::FrameLabelling, s.screen);

    const char* row[] = {
        controls::shell::urlMonitorIndicator, controls::shell::admobBanReceiveIndicator,
        controls::shell::admobIntReceiveIndicator, controls::shell::admobRewReceiveIndicator};
    for (std::size_t i = 0; i < std::size(row); ++i) {
        runtime::Node& indicator = app_.control(row[i]);
        // Moves the real shell indicators, not copies, to x 420, 472, 524 and 576.
        indicator.x = kIndicatorRowX + static_cast<double>(i) * kIndicatorPitch;
        indicator.y = kIndicatorRowY;
    }
}

// Without a memory service, the stored texts and both fields keep their earlier values.
void StatusPanel::GetMem() {
    services::Memory* memory = app_.platform.memory;
    if (memory == nullptr) {
        return;
    }
    AppState& s = app_.state;
    s.memortt = megabytes(memory->totalBytes());
    s.memorttt = megabytes(memory->freeBytes());
    setText(controls::debug::memortt, s.memortt);
    setText(controls::debug::memorttt, s.memorttt);
}

bool StatusPanel::debugPanelVisible() {
    return app_.control(controls::shell::debugPanel).visible;
}

// Hides only the panel itself; the status texts follow at the next status refresh.
void StatusPanel::hideDebugPanel() {
    app_.control(controls::shell::debugPanel).visible = false;
}

} // namespace plectaro
