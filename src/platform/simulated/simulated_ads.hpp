#pragma once

#include "platform/runtime/runtime.hpp"
#include "platform/services/ads.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plectaro::simulated {

// How the simulated network answers every request.
enum class AdFill { Fill, NoFill, Error, Unsupported };

struct SimulatedAdSettings {
    AdFill fill = AdFill::Fill;
    // From a request to its answer, in runtime milliseconds.
    double latencyMs = 300;
    // "Android" or "iOS", after the phone the desktop stands in for.
    std::string implementation = "Android";
    // How long the rewarded test video runs before it earns its reward.
    double rewardedVideoMs = 5000;
};

// The phone ad network exists neither on a desktop nor in a page; this stands in for it with the
// same operations and events. Its creatives are overlay nodes on the stage, each marked plainly as
// a test ad: a banner across the top, a full-screen interstitial with a close control, and a
// rewarded video that counts a few seconds down, then rewards; closed before the end it earns
// nothing. Each request is answered after the latency by the fill setting, and while `online` says
// no, with the network-error code 2, as the real network would.
class SimulatedAdNetwork : public services::AdNetwork {
public:
    SimulatedAdNetwork(runtime::Runtime& runtime, SimulatedAdSettings settings,
                       std::function<bool()> online);
    ~SimulatedAdNetwork() override;

    bool supported() const override { return settings_.fill != AdFill::Unsupported; }
    std::string implementationName() const override { return settings_.implementation; }
    void initialise(const std::string& appId) override { initialisedWith_.push_back(appId); }
    std::unique_ptr<services::BannerView>
    createBanner(services::BannerSize size, const std::string& unitId,
                 services::VerticalPlacement vertical,
                 services::HorizontalPlacement horizontal) override;
    bool interstitialsSupported() const override { return supported(); }
    std::unique_ptr<services::Interstitial> createInterstitial(const std::string& unitId) override;
    bool rewardedVideosSupported() const override { return supported(); }
    std::unique_ptr<services::RewardedVideo> createRewardedVideo() override;

    const std::vector<std::string>& initialisedWith() const { return initialisedWith_; }
    // Requests made so far, of every format.
    int requests() const { return requests_; }

    // What answerLater passes for an ad that loaded; any other value is an error code (the
    // network's internal error is 0, so 0 cannot mean success).
    static constexpr int kLoaded = -1;
    // The answer a request made now gets: kLoaded, or the error code.
    int outcomeNow() const;
    // Answers after the latency, on the runtime's thread, unless the owner went first.
    void answerLater(std::shared_ptr<runtime::Timer>& slot, std::function<void(int)> answer);

    runtime::Runtime& runtime() { return *runtime_; }
    // The runtime whose stage shows the creatives of ad objects made from now on, and whose
    // clock answers their requests: the window's host app opens its sub-app on another.
    void useRuntime(runtime::Runtime& runtime) { runtime_ = &runtime; }
    const SimulatedAdSettings& settings() const { return settings_; }

    // Names of the nodes the creatives use, for tests and screenshots.
    static constexpr char kLayer[] = "testAdLayer";
    static constexpr char kBanner[] = "testAdBanner";
    static constexpr char kInterstitial[] = "testAdInterstitial";
    static constexpr char kRewarded[] = "testAdRewarded";
    static constexpr char kClose[] = "testAdClose";
    static constexpr char kRewardCountdown[] = "testAdRewardCountdown";

private:
    runtime::Runtime* runtime_;
    SimulatedAdSettings settings_;
    std::function<bool()> online_;
    std::vector<std::string> initialisedWith_;
    int requests_ = 0;
};

// The play-services check of the desktop: success, or, when asked for, a code the user can
// resolve, whose dialog is a plain panel on the stage with one button that closes it.
class SimulatedPlayServices : public services::PlayServices {
public:
    // The code for "the play services need an update", which a user can resolve.
    static constexpr int kUpdateRequired = 2;

    SimulatedPlayServices(runtime::Runtime& runtime, int availability)
        : runtime_(&runtime), availability_(availability) {}
    void useRuntime(runtime::Runtime& runtime) { runtime_ = &runtime; }

    int availability() const override { return availability_; }
    bool isUserResolvableError(int resultCode) const override;
    void showErrorDialog(int resultCode) override;

    static constexpr char kDialog[] = "playServicesDialog";
    static constexpr char kDialogButton[] = "playServicesDialogOk";

private:
    void onDialogButton(runtime::Event& e);

    runtime::Runtime* runtime_;
    int availability_;
};

} // namespace plectaro::simulated
