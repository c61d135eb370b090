#include "services/house_ads.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"

namespace plectaro {

void HouseAds::reset() {
    AppState& s = app_.state;
    s.adErrorTxt = 99;
    s.noOfInterstitials = 12;
    s.noOfBanners = 7;
    for (const char* name : {controls::shell::houseInterstitials, controls::shell::houseBanners}) {
        runtime::Node& clip = app_.control(name);
        clip.x = 0;
        clip.y = 0;
    }
    s.randHouseInt = 0;
    s.randHouseBan = 0;
}

void HouseAds::houseBannerClickable() {
    // Picks a new house banner once house ads are shown.
}

void HouseAds::closeAd(runtime::Event&) {
    app_.control(controls::shell::houseInterstitials).visible = false;
}

void HouseAds::visitIntAdUrl(runtime::Event&) {
    // Opens the promoted app's store page once house ads are shown.
}

void HouseAds::visitBannerAdUrl(runtime::Event&) {
    // Opens the promoted app's store page once house ads are shown.
}

} // namespace plectaro
