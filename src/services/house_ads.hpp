#pragma once

#include "platform/runtime/event.hpp"
#include "services/shell_steps.hpp"

#include <string>

namespace plectaro {

class App;

// The app's own ads for the maker's other apps: a full-screen house interstitial with
// twelve pictures and a house banner with seven. A touch opens the promoted app's store page.
class HouseAds {
public:
    explicit HouseAds(App& app) : app_(app) {}

    void connect(ShellSteps steps) { steps_ = std::move(steps); }

    // The house-ad state at start: counts, places and picks.
    void reset();
    // Draw a picture for the house interstitial (1 to 12) and the house banner (1 to 7), and
    // move each clip to it, shown or not.
    void RandomInterstitials();
    void RandomBanners();
    void houseBannerClickable();
    void closeAd(runtime::Event& e);
    void visitIntAdUrl(runtime::Event& e);
    void visitBannerAdUrl(runtime::Event& e);

    // The promotion slot (1 to 6) a pick leads to, or 0 when the pick has none. A banner
    // that shows before any draw shows its first picture, so its pick 0 leads to slot 1.
    static int interstitialSlot(int pick);
    static int bannerSlot(int pick);

private:
    const std::string& slotAddress(int slot) const;
    void openAdUrl();

    App& app_;
    ShellSteps steps_;
};

} // namespace plectaro
