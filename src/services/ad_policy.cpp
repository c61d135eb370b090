/*
 * Decides when the network banner, the house banner and the full-screen advertisements appear, and
 * runs the countdown that ends in a relaunch. Its inputs are flags in AppState, several of them
 * set by AdSetup's callbacks, so AdmobBannerVis can be run again after a change and settles the
 * banners from the current state. A tuning choice enters at showPendingInterstitials, which stores
 * the way to the fretboard and then either calls it at once or leaves that to whatever closes the
 * advertisement.
 */
#include "services/ad_policy.hpp"

#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "core/host_link.hpp"
#include "model/ad_texts.hpp"
#include "model/screen_positions.hpp"
#include "services/house_ads.hpp"
#include "services/reward_time.hpp"
#include "services/status_panel.hpp"

#include <cstdio>

namespace plectaro {

namespace {
constexpr int kCountdownSeconds = 10;
constexpr double kSecondMs = 1000;
// House pictures 1 to 6 can be shown; a higher pick leaves the house interstitial hidden.
constexpr int kShownHousePicks = 7;
} // namespace

// One relaunch countdown with its own timer and count; a second one runs beside it.
class AdPolicy::Countdown {
public:
    explicit Countdown(App& app) : app_(app) {}

    // Count and timer repeats start from the same constant, so the tenth tick brings the count to
    // zero. The listeners are bound to this object, which must therefore outlive its running
    // timer.
    void start() {
        count_ = kCountdownSeconds;
        timer_ = app_.runtime.createTimer(kSecondMs, kCountdownSeconds);
        timer_->addListener(runtime::EventType::TimerTick,
                            runtime::Listener(this, &Countdown::onTick));
        timer_->addListener(runtime::EventType::TimerComplete,
                            runtime::Listener(this, &Countdown::onComplete));
        timer_->start();
    }
    bool running() const { return timer_ && timer_->running(); }

private:
    // The first tick writes "09 sec" and the ninth "01 sec"; the tenth writes "00 sec", clears it
    // again in the same call and stops listening.
    void onTick(runtime::Event&) {
        if (count_ > 0) {
            --count_;
            char seconds[16];
            std::snprintf(seconds, sizeof seconds, "%02d sec", count_);
            app_.status->setText(controls::shell::rebootTimeIndicator, seconds);
        }
        if (count_ == 0) {
            app_.status->setText(controls::shell::rebootTimeIndicator, "");
            timer_->removeListener(runtime::EventType::TimerTick,
                                   runtime::Listener(this, &Countdown::onTick));
        }
    }
    void onComplete(runtime::Event&) {
        app_.control(controls::shell::relaunchNotice).visible = false;
        timer_->removeListener(runtime::EventType::TimerComplete,
                               runtime::Listener(this, &Countdown::onComplete));
        // The notice promised a relaunch; a platform that can start the app again does.
        if (app_.platform.lifecycle != nullptr) {
            app_.platform.lifecycle->relaunch();
        }
    }

    App& app_;
    int count_ = 0;
    // Null until start(), which is why running() tests it first.
    std::shared_ptr<runtime::Timer> timer_;
};

AdPolicy::AdPolicy(App& app) : app_(app) {}
// Defaulted here, where Countdown is a complete type, because the vector's unique_ptr must be able
// to delete it.
AdPolicy::~AdPolicy() = default;

bool AdPolicy::adsSupported() const {
    return app_.platform.ads != nullptr && app_.platform.ads->supported();
}

// With FREE at 1 the result is false, whatever the two reward flags hold.
bool AdPolicy::rewardActive() const {
    const AppState& s = app_.state;
    return s.FREE == 0 && s.REWARD_ACTIVE == 1 && s.rewardVidWatchedInFull == 1;
}

bool AdPolicy::pastHome() const {
    return app_.runtime.sequence().current() > kHomePosition;
}

bool AdPolicy::onHome() const {
    return app_.runtime.sequence().current() == kHomePosition;
}

bool AdPolicy::houseInterstitialVisible() {
    return app_.control(controls::shell::houseInterstitials).visible;
}

void AdPolicy::setHouseBanner(bool shown) {
    app_.control(controls::shell::houseBanners).visible = shown;
}

// adView stays null until AdSetup::createAds has made the banner, so earlier calls do nothing.
void AdPolicy::AdmobBanVisOn() {
    if (!adsSupported() || !app_.state.adView) {
        return;
    }
    try {
        app_.state.adView->show();
    } catch (...) {
        // A banner that cannot show stays hidden; nothing else depends on it.
    }
}

void AdPolicy::AdmobBanVisOff() {
    if (!adsSupported() || !app_.state.adView) {
        return;
    }
    try {
        app_.state.adView->hide();
    } catch (...) {
        // As above: a failed hide changes nothing.
    }
}

// Example: free, online and past home with no banner loaded yet, the house banner goes on. Once
// bannerStatus is true, the same call shows the network banner and takes the house one away,
// unless a house interstitial is up.
void AdPolicy::AdmobBannerVis() {
    const AppState& s = app_.state;
    const bool free = s.FREE == 1;
    const bool online = s.netStatus;
    const bool reward = rewardActive();
    // Later rules may undo earlier ones: the order is the policy.
    if (adsSupported()) {
        if (free && !online) {
            AdmobBanVisOff();
        }
        // adClosed drops to 0 at a tuning choice and becomes 1 when a network advertisement
        // closes.
        if (free && online && onHome() && s.adClosed == 0) {
            AdmobBanVisOff();
        }
        if (reward && online) {
            AdmobBanVisOff();
        }
        if (free && online && s.bannerStatus && houseInterstitialVisible()) {
            AdmobBanVisOff();
        }
        if (reward && !online) {
            AdmobBanVisOff();
            setHouseBanner(false);
        }
    }
    // The house banner rules stand outside the support check, so they also run where there is no
    // advertising extension.
    if (onHome()) {
        setHouseBanner(false);
    }
    if (free && !online && pastHome()) {
        setHouseBanner(true);
    }
    if (free && online && pastHome() && !s.bannerStatus) {
        setHouseBanner(true);
    }
    if (reward && online) {
        setHouseBanner(false);
    }
    if (adsSupported() && free && online) {
        if (pastHome() && s.REWARD_ACTIVE == 0 && s.rewardVidWatchedInFull == 0 && s.bannerStatus &&
            !houseInterstitialVisible()) {
            AdmobBanVisOn();
            setHouseBanner(false);
        }
        // An "x" with noFill still 0 is what the offline branch of AdSetup::onFailedSort leaves
        // behind. This line is reached only online, so the connection has come back since.
        if (s.noFill == 0 && app_.status->text(controls::shell::admobBanReceiveIndicator) == "x") {
            startRelaunchCountdown();
        }
    }
    // Wider than rewardActive(): the watched-in-full flag is not asked here.
    if (s.FREE == 0 && !online && s.REWARD_ACTIVE == 1 && pastHome()) {
        setHouseBanner(false);
    }
}

void AdPolicy::Refresh() {
    const AppState& s = app_.state;
    if (!adsSupported() || s.FREE != 1 || !s.netStatus || !s.adView) {
        return;
    }
    auto& indicator = app_.controlAs<runtime::TextField>(controls::shell::admobBanReceiveIndicator);
    const bool failed = indicator.text() == "x";
    const bool noResultYet = indicator.color == status_colors::Grey;
    const bool stillWaiting = !s.bannerStatus && s.noFill == 0;
    // One sign is enough. After a no-fill answer, for example, noFill is 1 and stillWaiting is
    // false, but the "x" alone still brings a new request.
    if (failed || noResultYet || stillWaiting) {
        s.adView->load();
    }
}

// The refresh comes first, so the indicators are settled before the jump. reDirectFrets_ is called
// unchecked: it must have been stored and must not be empty, or std::function throws.
void AdPolicy::statusRefreshAndGoOn() {
    app_.status->statusIndicatorsVis();
    reDirectFrets_();
}

// The cases are tried in order: reward offer, network interstitial, house picture. The callback is
// stored first because the shared exits below and goOnToFretboard() call the stored copy.
void AdPolicy::showPendingInterstitials(std::function<void()> reDirectFrets) {
    reDirectFrets_ = std::move(reDirectFrets);
    AppState& s = app_.state;
    HouseAds& house = *app_.houseAds;
    const bool online = s.netStatus;
    if (s.FREE == 1 && adsSupported()) {
        s.adClosed = 0;
        const bool offerRow = online && s.rewardedVideoStatus && s.rewardedVideoAd &&
                              s.rewardedVideoAd->isLoaded() && s.rewardVidWatchedInFull == 0 &&
                              s.REWARD_ACTIVE == 0 && s.askToWatchAgain == 1 && s.moreRewards == 1;
        const bool interstitialRow = online && s.interstitialStatus && s.interstitial &&
                                     s.interstitial->isLoaded() && s.rewardVidWatchedInFull == 0;
        if (offerRow) {
            house.RandomInterstitials();
            // The house pick also gates the network's advertisements: a 6 shows the offer, a 7
            // skips it and goes straight on.
            if (s.randHouseInt < kShownHousePicks) {
                app_.reward->showOffer(reDirectFrets_);
                app_.host->announceAdRedirect();
                return;
            }
            statusRefreshAndGoOn();
        } else if (interstitialRow) {
            house.RandomInterstitials();
            if (s.randHouseInt < kShownHousePicks) {
                AdmobBanVisOff();
                s.interstitial->show();
                app_.host->announceAdRedirect();
                // Its close leads on to the fretboard.
                return;
            }
            statusRefreshAndGoOn();
        } else if (!s.interstitialStatus || !s.rewardedVideoStatus) {
            // If neither row above applied, one format that has not loaded yet is enough to land
            // here, online or not. The offline case below is therefore reached only when both
            // flags are set.
            house.RandomInterstitials();
            house.RandomBanners();
            if (s.randHouseInt < kShownHousePicks) {
                app_.control(controls::shell::houseInterstitials).visible = true;
            }
            statusRefreshAndGoOn();
        } else if (!online) {
            house.RandomInterstitials();
            house.RandomBanners();
            if (s.randHouseInt < kShownHousePicks) {
                app_.control(controls::shell::houseInterstitials).visible = true;
                // This path goes on without a status refresh, unlike the higher picks below.
                reDirectFrets_();
            } else {
                statusRefreshAndGoOn();
            }
        } else {
            // Online with both flags set and still nothing to show, for instance when isLoaded()
            // is false for both advertisements.
            statusRefreshAndGoOn();
        }
        return;
    }
    if (!adsSupported() && s.FREE == 1) {
        house.RandomInterstitials();
        house.RandomBanners();
        if (s.randHouseInt < kShownHousePicks) {
            app_.control(controls::shell::houseInterstitials).visible = true;
        }
        statusRefreshAndGoOn();
        return;
    }
    // Only a FREE value other than 1 gets here; no house picture is picked.
    statusRefreshAndGoOn();
}

// Does nothing before the first tuning choice, when no way on has been stored yet.
void AdPolicy::goOnToFretboard() {
    if (reDirectFrets_) {
        reDirectFrets_();
    }
}

void AdPolicy::startRelaunchCountdown() {
    app_.control(controls::shell::relaunchNotice).visible = true;
    const EightLanguageTable& message =
        app_.state.admobInitText != nullptr ? *app_.state.admobInitText : texts::admobInitText;
    app_.status->setText(controls::shell::admobInitText,
                         std::string(lookupEight(message, app_.state.lang)));
    // Held through a pointer, the countdown keeps its address when the vector grows, so the
    // timer's listeners stay valid.
    auto countdown = std::make_unique<Countdown>(app_);
    countdown->start();
    countdowns_.push_back(std::move(countdown));
}

// Finished countdowns stay in the vector, so its size would count too many.
int AdPolicy::runningCountdowns() const {
    int running = 0;
    for (const auto& c : countdowns_) {
        running += c->running() ? 1 : 0;
    }
    return running;
}

} // namespace plectaro
