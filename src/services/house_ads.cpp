/*
 * Picks house-ad pictures at random and later turns a press on one into a store address. The two
 * halves meet in the app state: a draw stores its pick and moves the clip to that frame, and the
 * press handler maps the stored pick through a slot table to an address, copies it to AdUrl and
 * opens it. Code that moves a clip must therefore store the matching pick too. Leaving the
 * interstitial, by closing or by visiting, also refreshes the status display.
 */
#include "services/house_ads.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "services/ad_policy.hpp"
#include "services/status_panel.hpp"
#include "services/store_pages.hpp"

#include <array>

namespace plectaro {

namespace {
using runtime::EventType;

// From pick to promotion slot; 0 = the pick has no slot. Interstitial pictures 7 to 12 are
// never seen (they hide the close button and the gate keeps them away), the banner's
// seventh picture promotes the fifth slot's app again.
constexpr std::array<int, 13> kInterstitialSlots{0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0};
constexpr std::array<int, 8> kBannerSlots{1, 1, 2, 3, 4, 5, 6, 5};

// The cast cuts the fraction off and the 1 makes picks match frames that count from 1: with 12
// pictures, a random value of 0.5 gives 6 and so pick 7.
int draw(App& app, int count) {
    return static_cast<int>(app.runtime.random() * count) + 1;
}
} // namespace

int HouseAds::interstitialSlot(int pick) {
    return pick >= 0 && pick < static_cast<int>(kInterstitialSlots.size())
               ? kInterstitialSlots[static_cast<std::size_t>(pick)]
               : 0;
}

int HouseAds::bannerSlot(int pick) {
    return pick >= 0 && pick < static_cast<int>(kBannerSlots.size())
               ? kBannerSlots[static_cast<std::size_t>(pick)]
               : 0;
}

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

// A hidden banner keeps its picture and pick.
void HouseAds::houseBannerClickable() {
    if (app_.control(controls::shell::houseBanners).visible) {
        RandomBanners();
    }
}

// Slots count from 1 and the lists from 0. Slot 0 would make at() throw, so callers test for it
// first.
const std::string& HouseAds::slotAddress(int slot) const {
    const AppState& s = app_.state;
    const auto& urls = app_.isIOS() ? s.iosPromotionUrls : s.androidPromotionUrls;
    return urls.at(static_cast<std::size_t>(slot - 1));
}

void HouseAds::openAdUrl() {
    openStorePage(app_, app_.state.AdUrl);
}

void HouseAds::closeAd(runtime::Event& e) {
    // The close button sits on the interstitial: its press must not also open the ad.
    e.stopPropagation();
    if (e.target != &app_.control(controls::shell::addExitBtnInstance)) {
        return;
    }
    // Hidden before the refresh, because the debug panel's dump reads this clip's visibility.
    app_.control(controls::shell::houseInterstitials).visible = false;
    app_.status->statusIndicatorsVis();
    app_.adPolicy->Refresh();
    if (steps_.reDirectFrets) {
        steps_.reDirectFrets();
    }
}

void HouseAds::visitIntAdUrl(runtime::Event&) {
    AppState& s = app_.state;
    // A pick without a slot leaves AdUrl at its earlier value.
    if (int slot = interstitialSlot(s.randHouseInt); slot != 0) {
        s.AdUrl = slotAddress(slot);
    }
    app_.control(controls::shell::houseInterstitials).visible = false;
    app_.status->statusIndicatorsVis();
    openAdUrl();
}

void HouseAds::visitBannerAdUrl(runtime::Event&) {
    AppState& s = app_.state;
    if (int slot = bannerSlot(s.randHouseBan); slot != 0) {
        s.AdUrl = slotAddress(slot);
    }
    openAdUrl();
}

} // namespace plectaro
