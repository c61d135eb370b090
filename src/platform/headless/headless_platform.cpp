#include "platform/headless/headless_platform.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace plectaro::headless {

bool RecordingBrowser::open(const std::string& url) {
    if (!services::isWebAddress(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

ScriptedUrlMonitor::ScriptedUrlMonitor(ScriptedReachability& o, std::string u,
                                       std::vector<int> codes)
    : owner(&o), url(std::move(u)), acceptedCodes(std::move(codes)) {
    owner->monitors.push_back(this);
}

ScriptedUrlMonitor::~ScriptedUrlMonitor() {
    if (owner != nullptr) {
        auto& list = owner->monitors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void ScriptedUrlMonitor::start() {
    started = true;
    calls.push_back("start");
}

void ScriptedUrlMonitor::setPollInterval(double ms) {
    pollIntervalMs = ms;
    std::ostringstream call;
    call << "poll " << ms;
    calls.push_back(call.str());
}

void ScriptedUrlMonitor::report(services::ReachabilityReport r) {
    if (!started) {
        throw std::logic_error("a monitor that was never started does not report");
    }
    if (r != services::ReachabilityReport::Other) {
        isAvailable = r == services::ReachabilityReport::Available;
    }
    if (onStatus) {
        onStatus(r);
    }
}

ScriptedReachability::~ScriptedReachability() {
    for (ScriptedUrlMonitor* m : monitors) {
        m->owner = nullptr;
    }
}

std::unique_ptr<services::UrlMonitor> ScriptedReachability::createMonitor(const std::string& url,
                                                                          std::vector<int> codes) {
    ++created;
    return std::make_unique<ScriptedUrlMonitor>(*this, url, std::move(codes));
}

void ScriptedReachability::networkChange() {
    if (onNetworkChange) {
        onNetworkChange();
    }
}

ScriptedUrlMonitor& ScriptedReachability::current() {
    if (monitors.empty()) {
        throw std::logic_error("the app made no reachability monitor");
    }
    return *monitors.back();
}

namespace {
// An answer needs an open request: more requests made than answered.
void takeRequest(int loads, int& answered, const char* what) {
    if (answered >= loads) {
        throw std::logic_error(std::string("no ") + what + " request is open");
    }
    ++answered;
}
} // namespace

void ScriptedAdNetwork::record(const std::string& call) {
    log.push_back(call);
    if (!failOn.empty() && call.substr(0, call.find(':')) == failOn) {
        throw std::runtime_error("ad network call failed: " + call);
    }
}

void ScriptedAdNetwork::initialise(const std::string& appId) {
    record("initialise:" + appId);
    initialisedWith.push_back(appId);
}

std::unique_ptr<services::BannerView>
ScriptedAdNetwork::createBanner(services::BannerSize size, const std::string& unitId,
                                services::VerticalPlacement vertical,
                                services::HorizontalPlacement horizontal) {
    record("createBanner:" + unitId);
    auto made = std::make_unique<ScriptedBanner>(unitId);
    made->network = this;
    made->size = size;
    made->vertical = vertical;
    made->horizontal = horizontal;
    banner = made.get();
    return made;
}

std::unique_ptr<services::Interstitial>
ScriptedAdNetwork::createInterstitial(const std::string& unitId) {
    record("createInterstitial:" + unitId);
    auto made = std::make_unique<ScriptedInterstitial>(unitId);
    made->network = this;
    interstitial = made.get();
    return made;
}

std::unique_ptr<services::RewardedVideo> ScriptedAdNetwork::createRewardedVideo() {
    record("createRewardedVideo");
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

void ScriptedBanner::load() {
    network->record("banner.load");
    ++loads;
}

void ScriptedBanner::show() {
    if (failShowHide) {
        throw std::runtime_error("banner view gone");
    }
    isShown = true;
    ++shows;
}

void ScriptedBanner::hide() {
    if (failShowHide) {
        throw std::runtime_error("banner view gone");
    }
    isShown = false;
}

void ScriptedBanner::deliverLoaded() {
    takeRequest(loads, answered, "banner");
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedBanner::deliverError(int code) {
    takeRequest(loads, answered, "banner");
    if (onError) {
        onError(code);
    }
}

ScriptedInterstitial::~ScriptedInterstitial() {
    if (network != nullptr && network->interstitial == this) {
        network->interstitial = nullptr;
    }
}

void ScriptedInterstitial::setUnitId(const std::string& id) {
    network->record("interstitial.setUnitId:" + id);
    unitId = id;
}

void ScriptedInterstitial::load() {
    network->record("interstitial.load");
    ++loads;
}

void ScriptedInterstitial::show() {
    network->record("interstitial.show");
    if (!loaded) {
        // The network shows nothing when no ad is ready.
        return;
    }
    ++shows;
    loaded = false;
    showing = true;
}

void ScriptedInterstitial::deliverLoaded() {
    takeRequest(loads, answered, "interstitial");
    loaded = true;
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedInterstitial::deliverError(int code) {
    takeRequest(loads, answered, "interstitial");
    if (onError) {
        onError(code);
    }
}

void ScriptedInterstitial::deliverClosed() {
    if (!showing) {
        throw std::logic_error("no interstitial is showing");
    }
    showing = false;
    if (onClosed) {
        onClosed();
    }
}

ScriptedRewarded::~ScriptedRewarded() {
    if (network != nullptr && network->rewardedVideo == this) {
        network->rewardedVideo = nullptr;
    }
}

void ScriptedRewarded::load(const std::string& id) {
    network->record("rewarded.load:" + id);
    unitId = id;
    ++loads;
}

void ScriptedRewarded::show() {
    network->record("rewarded.show");
    if (!loaded) {
        return;
    }
    ++shows;
    loaded = false;
    showing = true;
}

void ScriptedRewarded::deliverLoaded() {
    takeRequest(loads, answered, "rewarded video");
    loaded = true;
    if (onLoaded) {
        onLoaded();
    }
}

void ScriptedRewarded::deliverError(int code) {
    takeRequest(loads, answered, "rewarded video");
    if (onError) {
        onError(code);
    }
}

void ScriptedRewarded::deliverReward() {
    if (!showing) {
        throw std::logic_error("no rewarded video is showing");
    }
    if (onReward) {
        onReward();
    }
}

void ScriptedRewarded::deliverClosed() {
    if (!showing) {
        throw std::logic_error("no rewarded video is showing");
    }
    showing = false;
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
