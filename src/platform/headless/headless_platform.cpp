#include "platform/headless/headless_platform.hpp"

namespace plectaro::headless {

bool RecordingBrowser::open(const std::string& url) {
    if (!services::isWebAddress(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

void ScriptedReachability::start(const std::string& url, std::vector<int> codes, double pollMs) {
    ++starts;
    isRunning = true;
    probeUrl = url;
    acceptedCodes = std::move(codes);
    pollIntervalMs = pollMs;
}

void ScriptedReachability::report(bool available) {
    if (isRunning && onStatus) {
        onStatus(available);
    }
}

void ScriptedReachability::networkChange() {
    if (onNetworkChange) {
        onNetworkChange();
    }
}

std::unique_ptr<services::BannerView>
ScriptedAdNetwork::createBanner(services::BannerSize, const std::string& unitId,
                                services::VerticalPlacement, services::HorizontalPlacement) {
    auto made = std::make_unique<ScriptedBanner>(unitId);
    made->network = this;
    banner = made.get();
    return made;
}

std::unique_ptr<services::Interstitial>
ScriptedAdNetwork::createInterstitial(const std::string& unitId) {
    auto made = std::make_unique<ScriptedInterstitial>(unitId);
    made->network = this;
    interstitial = made.get();
    return made;
}

std::unique_ptr<services::RewardedVideo> ScriptedAdNetwork::createRewardedVideo() {
    auto made = std::make_unique<ScriptedRewarded>();
    made->network = this;
    rewardedVideo = made.get();
    return made;
}

ScriptedBanner::~ScriptedBanner() {
    if (network != nullptr && network->banner == this) {
        network->banner = nullptr;
    }
}

void ScriptedBanner::deliverLoaded() {
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedBanner::deliverError(int code) {
    if (onError) {
        onError(code);
    }
}

ScriptedInterstitial::~ScriptedInterstitial() {
    if (network != nullptr && network->interstitial == this) {
        network->interstitial = nullptr;
    }
}

void ScriptedInterstitial::show() {
    ++shows;
    loaded = false;
}

void ScriptedInterstitial::deliverLoaded() {
    loaded = true;
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedInterstitial::deliverError(int code) {
    if (onError) {
        onError(code);
    }
}

void ScriptedInterstitial::deliverClosed() {
    if (onClosed) {
        onClosed();
    }
}

ScriptedRewarded::~ScriptedRewarded() {
    if (network != nullptr && network->rewardedVideo == this) {
        network->rewardedVideo = nullptr;
    }
}

void ScriptedRewarded::show() {
    ++shows;
    loaded = false;
}

void ScriptedRewarded::deliverLoaded() {
    loaded = true;
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedRewarded::deliverError(int code) {
    if (onError) {
        onError(code);
    }
}

void ScriptedRewarded::deliverReward() {
    if (onReward) {
        onReward();
    }
}

void ScriptedRewarded::deliverClosed() {
    if (onClosed) {
        onClosed();
    }
}

std::shared_ptr<services::Tracker> RecordingAnalytics::tracker(const std::string& property) {
    propertyId = property;
    if (!recording) {
        recording = std::make_shared<RecordingTracker>();
    }
    return recording;
}

const std::vector<std::string>& RecordingAnalytics::views() const {
    static const std::vector<std::string> none;
    return recording ? recording->views : none;
}

services::Platform HeadlessPlatform::platform(bool hosted) {
    services::Platform p;
    p.sound = &sound;
    p.device = &device;
    p.display = &display;
    p.lifecycle = &lifecycle;
    p.memory = &memory;
    p.browser = &browser;
    p.reachability = &reachability;
    p.ads = &ads;
    p.playServices = &playServices;
    p.analytics = &analytics;
    p.host = hosted ? &host : nullptr;
    return p;
}

} // namespace plectaro::headless
