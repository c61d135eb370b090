#pragma once

#include "platform/runtime/event.hpp"
#include "platform/runtime/timer.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace plectaro {

class App;

// When banners and interstitials show, and the relaunch after ads failed offline.
class AdPolicy {
public:
    explicit AdPolicy(App& app);
    ~AdPolicy();

    // The advertising extension says it works on this device.
    bool adsSupported() const;
    // The reward's ad-free minutes are running.
    bool rewardActive() const;

    // The banner rules, run by every status refresh.
    void AdmobBannerVis();
    void AdmobBanVisOn();
    void AdmobBanVisOff();
    void Refresh();

    // Every tuning choice passes through here; it ends, at once or when an advertisement
    // or offer closes, in `reDirectFrets`, the way to the fretboard that the caller hands in
    // (navigation sits above the services).
    void showPendingInterstitials(std::function<void()> reDirectFrets);

    // The way to the fretboard of the last tuning choice, for what closes over it.
    void goOnToFretboard();

    // Tells the user, counts ten seconds down and ends the app.
    void startRelaunchCountdown();
    int runningCountdowns() const;

private:
    class Countdown;

    bool pastHome() const;
    bool onHome() const;
    bool houseInterstitialVisible();
    void setHouseBanner(bool shown);
    void statusRefreshAndGoOn();
    void showHouseInterstitialOnGate();

    App& app_;
    std::function<void()> reDirectFrets_;
    std::vector<std::unique_ptr<Countdown>> countdowns_;
};

} // namespace plectaro
