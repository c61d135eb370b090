#include "services/house_ads.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "services/ad_policy.hpp"
#include "services/status_panel.hpp"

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

namespace {
int draw(App& app, int count) {
    return static_cast<int>(app.runtime.random() * count) + 1;
}
} // namespace

void HouseAds::RandomInterstitials() {
    AppState& s = app_.state;
    s.randHouseInt = draw(app_, s.noOfInterstitials);
    app_.controlAs<runtime::Clip>(controls::shell::houseInterstitials).gotoAndStop(s.randHouseInt);
}

void HouseAds::RandomBanners() {
    AppState& s = app_.state;
    s.randHouseBan = draw(app_, s.noOfBanners);
    app_.controlAs<runtime::Clip>(controls::shell::houseBanners).gotoAndStop(s.randHouseBan);
}

void HouseAds::houseBannerClickable() {
    if (app_.control(controls::shell::houseBanners).visible) {
        RandomBanners();
    }
}

void HouseAds::closeAd(runtime::Event& e) {
    e.stopPropagation();
    runtime::Node& close = app_.control(controls::shell::addExitBtnInstance);
    if (e.target != &close) {
        return;
    }
    app_.control(controls::shell::houseInterstitials).visible = false;
    app_.status->statusIndicatorsVis();
    app_.adPolicy->Refresh();
    app_.adPolicy->goOnToFretboard();
}

void HouseAds::visitIntAdUrl(runtime::Event&) {
    // Opens the promoted app's store page once house ads are shown.
}

void HouseAds::visitBannerAdUrl(runtime::Event&) {
    // Opens the promoted app's store page once house ads are shown.
}

} // namespace plectaro
