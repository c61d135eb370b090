#pragma once

#include "platform/runtime/random.hpp"
#include "platform/runtime/text_field.hpp"
#include "services/status_panel.hpp"
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <cstdint>
#include <string>

// The ad network, the monitor and the panel as a tester sees them: the fakes deliver, the
// status texts and the stage show.
namespace plectaro::testing {

using services::ReachabilityReport;

inline constexpr std::uint32_t kGrey = 0x999999;
inline constexpr std::uint32_t kGreen = 0x00EE00;
inline constexpr std::uint32_t kAmber = 0xFFCC00;
inline constexpr std::uint32_t kDarkRed = 0xCC0000;
inline constexpr std::uint32_t kOrange = 0xFF9900;

struct Shown {
    std::string text;
    std::uint32_t color;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << '"' << s.text << "\" 0x" << std::hex << s.color << std::dec;
}

inline Shown shown(HeadlessApp& h, std::string_view name) {
    auto& field = dynamic_cast<runtime::TextField&>(h.control(name));
    return {field.text(), field.color};
}

inline Shown bannerIndicator(HeadlessApp& h) {
    return shown(h, "admobBanReceiveIndicator");
}
inline Shown interstitialIndicator(HeadlessApp& h) {
    return shown(h, "admobIntReceiveIndicator");
}
inline Shown rewardedIndicator(HeadlessApp& h) {
    return shown(h, "admobRewReceiveIndicator");
}
inline std::string statusCode(HeadlessApp& h) {
    return shown(h, "netWorkErrorText").text;
}

// The newest monitor answers.
inline void networkReport(HeadlessApp& h, ReachabilityReport r) {
    h.fakes.reachability.current().report(r);
}
inline void goOffline(HeadlessApp& h) {
    networkReport(h, ReachabilityReport::Unavailable);
}
inline void goOnline(HeadlessApp& h) {
    networkReport(h, ReachabilityReport::Available);
}

inline void loadAll(HeadlessApp& h) {
    h.fakes.ads.banner->deliverLoaded();
    h.fakes.ads.interstitial->deliverLoaded();
    h.fakes.ads.rewardedVideo->deliverLoaded();
}

inline bool visible(HeadlessApp& h, std::string_view name) {
    return h.control(name).visible;
}

// A seed whose first house interstitial pick (1 to 12) is the one asked for.
inline std::uint64_t seedForPick(int wanted) {
    for (std::uint64_t seed = 1;; ++seed) {
        runtime::Random r(seed);
        if (static_cast<int>(r.next() * 12) + 1 == wanted) {
            return seed;
        }
    }
}

// The gate lets pictures 1 to 6 through; 6 and 7 stand on either side of it.
inline constexpr int kPassingPick = 6;
inline constexpr int kFailingPick = 7;

// Home, then tuning menu page 1.
inline void openMenu(HeadlessApp& h) {
    h.tap("SIXStringGuitar");
}

// A tuning chosen on menu page 1 with the given next house interstitial pick.
inline void chooseTuningWithPick(HeadlessApp& h, int pick) {
    h.runtime.seedRandom(seedForPick(pick));
    h.tap("GuitarElectric");
}

inline void chooseTuning(HeadlessApp& h, bool gatePasses) {
    chooseTuningWithPick(h, gatePasses ? kPassingPick : kFailingPick);
}

} // namespace plectaro::testing
