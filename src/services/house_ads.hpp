#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// The app's own ads for the maker's other apps.
class HouseAds {
public:
    explicit HouseAds(App& app) : app_(app) {}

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

private:
    App& app_;
};

} // namespace plectaro
