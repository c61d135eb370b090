#pragma once

#include <cstdint>
#include <functional>

namespace plectaro {

class App;

// Setting the ad network up at start and tracking what has loaded: the three one-letter
// indicators and the status code text.
class AdSetup {
public:
    explicit AdSetup(App& app) : app_(app) {}

    // The unit ids by edition, test mode and platform.
    void chooseUnitIds();
    // The play-services check, the network's initialisation and the first requests, as one
    // guarded block. A closed interstitial or rewarded video goes on to the fretboard
    // through `reDirectFrets`, which the caller hands in (navigation sits above).
    void setUp(std::function<void()> reDirectFrets);

    void onReceivedBanner();
    void onReceivedIntersitial();
    void onReceivedRewarded();
    void onFailedBanner(int errorCode);
    void onFailedInterstitial(int errorCode);
    void onFailedRewarded(int errorCode);
    void onFailedSort();
    void onScreenDismissed();
    void onRewardedVideoClosed();

private:
    bool shouldSetUp() const;
    void createAds();
    void stopAllSound();

    App& app_;
    std::function<void()> reDirectFrets_;
};

} // namespace plectaro
