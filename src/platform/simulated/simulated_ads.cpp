/*
 * Stands in for an ad network by answering requests from settings and a timer. A load() goes
 * through Creative::request() to answerLater(), which starts a one-shot timer; when that
 * completes, outcomeNow() picks the code, and the ad object updates its flags and calls onLoaded
 * or onError. The create methods keep one node per kind of ad on the shared layer and reuse it for
 * later objects, so ad objects take their listeners off again when they go. Ad objects hold a
 * reference to the network, which must outlive them.
 */
#include "platform/simulated/simulated_ads.hpp"

#include "platform/runtime/timer.hpp"
#include "platform/simulated/ad_creatives.hpp"

#include <cmath>
#include <cstdio>

namespace plectaro::simulated {

namespace {

using services::ad_errors::Internal;
using services::ad_errors::Network;
using services::ad_errors::NoFill;

// A creative's timers and node; the node stays on the stage (hidden) after the object goes,
// since the stage owns its nodes and the app keeps its ad objects for the whole run.
class Creative {
public:
    Creative(SimulatedAdNetwork& network, runtime::Node& node) : network_(network), node_(node) {}
    ~Creative() { node_.visible = false; }

protected:
    // Each ad object has one slot for its open request, and the answer receives kLoaded or an
    // error code.
    void request(std::function<void(int)> answer) {
        network_.answerLater(pending_, std::move(answer));
    }

    SimulatedAdNetwork& network_;
    runtime::Node& node_;
    std::shared_ptr<runtime::Timer> pending_;
};

// Visibility depends on two flags, the app's wish and the presence of an ad, so show() and load()
// may come in either order. After show() alone, shown() is already true while the node stays
// hidden until an ad arrives.
class SimulatedBanner : public services::BannerView, Creative {
public:
    SimulatedBanner(SimulatedAdNetwork& network, runtime::Node& node) : Creative(network, node) {}

    void load() override {
        request([this](int code) {
            // A failed reload leaves hasAd_ as it was, so a banner already on screen keeps its ad
            // while onError reports the code.
            if (code == SimulatedAdNetwork::kLoaded) {
                hasAd_ = true;
                update();
                if (onLoaded) {
                    onLoaded();
                }
            } else if (onError) {
                onError(code);
            }
        });
    }
    void show() override {
        shown_ = true;
        update();
    }
    void hide() override {
        shown_ = false;
        update();
    }
    bool shown() const override { return shown_; }

private:
    // Like the phone's banner view: shown, it appears once it has an ad to show.
    void update() { node_.visible = shown_ && hasAd_; }

    bool shown_ = false;
    bool hasAd_ = false;
};

// One load() buys one show(): the cycle is load, onLoaded, show, close, onClosed, and then a new
// load() is needed.
class SimulatedInterstitial : public services::Interstitial, Creative {
public:
    SimulatedInterstitial(SimulatedAdNetwork& network, runtime::Node& node, std::string unitId)
        : Creative(network, node), unitId_(std::move(unitId)) {
        // The node must already have its close button as a descendant, since the result of find()
        // is used directly; creatives::interstitial() adds it.
        node.find(SimulatedAdNetwork::kClose)
            ->addListener(runtime::EventType::Press,
                          runtime::Listener(this, &SimulatedInterstitial::onClose));
    }
    ~SimulatedInterstitial() override {
        // The node outlives this object and may serve the next one, so a listener left behind
        // would call into a destroyed object.
        node_.find(SimulatedAdNetwork::kClose)
            ->removeListener(runtime::EventType::Press,
                             runtime::Listener(this, &SimulatedInterstitial::onClose));
    }

    void setUnitId(const std::string& unitId) override { unitId_ = unitId; }
    void load() override {
        request([this](int code) {
            // Every answer overwrites the flag, so unlike the banner a failed reload also gives up
            // an ad that was ready.
            loaded_ = code == SimulatedAdNetwork::kLoaded;
            if (loaded_ && onLoaded) {
                onLoaded();
            } else if (!loaded_ && onError) {
                onError(code);
            }
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) {
            return;
        }
        loaded_ = false; // each ad is shown once
        node_.visible = true;
    }

private:
    void onClose(runtime::Event& e) {
        e.stopPropagation();
        // Hidden before onClosed runs, so a handler that shows something on this node again is not
        // undone afterwards.
        node_.visible = false;
        if (onClosed) {
            onClosed();
        }
    }

    std::string unitId_;
    bool loaded_ = false;
};

// Works like the interstitial, with a clock that runs while the video is on show. Watching to the
// end calls onReward and later, on closing, onClosed; closing early calls onClosed alone.
class SimulatedRewarded : public services::RewardedVideo, Creative {
public:
    SimulatedRewarded(SimulatedAdNetwork& network, runtime::Node& node)
        : Creative(network, node),
          countdown_(*node.findAs<runtime::TextField>(SimulatedAdNetwork::kRewardCountdown)) {
        node.find(SimulatedAdNetwork::kClose)
            ->addListener(runtime::EventType::Press,
                          runtime::Listener(this, &SimulatedRewarded::onClose));
    }
    ~SimulatedRewarded() override {
        node_.find(SimulatedAdNetwork::kClose)
            ->removeListener(runtime::EventType::Press,
                             runtime::Listener(this, &SimulatedRewarded::onClose));
    }

    void load(const std::string&) override {
        request([this](int code) {
            loaded_ = code == SimulatedAdNetwork::kLoaded;
            if (loaded_ && onLoaded) {
                onLoaded();
            } else if (!loaded_ && onError) {
                onError(code);
            }
        });
    }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        if (!loaded_) {
            return;
        }
        loaded_ = false;
        node_.visible = true;
        // The same number fills the countdown and sets the timer's repeats, so the last tick is
        // the one that reaches 0. With 5000 ms the text starts at 5 s, and the fifth tick earns
        // the reward.
        secondsLeft_ = static_cast<int>(std::ceil(network_.settings().rewardedVideoMs / 1000));
        writeCountdown();
        clock_ = network_.runtime().createTimer(1000, secondsLeft_);
        clock_->addListener(runtime::EventType::TimerTick,
                            runtime::Listener(this, &SimulatedRewarded::onSecond));
        clock_->start();
    }

private:
    void writeCountdown() {
        char text[48];
        // The longer text is 33 bytes in UTF-8, as the dash takes three, so it fits the buffer
        // with its end mark.
        if (secondsLeft_ > 0) {
            std::snprintf(text, sizeof text, "Reward in %d s", secondsLeft_);
        } else {
            std::snprintf(text, sizeof text, "Reward earned \u2013 close the video");
        }
        countdown_.setText(text);
    }
    // Runs once a second. The text changes before onReward is called, so the handler already finds
    // the earned message on screen.
    void onSecond(runtime::Event&) {
        --secondsLeft_;
        writeCountdown();
        if (secondsLeft_ == 0) {
            // This is the shared pointer's reset, which lets go of the timer; it is not
            // Timer::reset().
            clock_.reset();
            if (onReward) {
                onReward();
            }
        }
    }
    // After a full viewing the clock is already gone and resetting the empty pointer does nothing,
    // so both ways of closing share this path.
    void onClose(runtime::Event& e) {
        e.stopPropagation();
        // Closed before the end, the video earns nothing.
        clock_.reset();
        node_.visible = false;
        if (onClosed) {
            onClosed();
        }
    }

    runtime::TextField& countdown_;
    std::shared_ptr<runtime::Timer> clock_;
    int secondsLeft_ = 0;
    bool loaded_ = false;
};

} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(runtime::Runtime& runtime, SimulatedAdSettings settings,
                                       std::function<bool()> online)
    : runtime_(&runtime), settings_(std::move(settings)), online_(std::move(online)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// Being offline outranks the fill setting: with AdFill::Fill and online_ returning false the
// result is Network. Without an online_ function the network counts as reachable. Both Error and
// Unsupported end as Internal.
int SimulatedAdNetwork::outcomeNow() const {
    if (online_ && !online_()) {
        return Network;
    }
    switch (settings_.fill) {
    case AdFill::Fill:
        return kLoaded;
    case AdFill::NoFill:
        return NoFill;
    case AdFill::Error:
    case AdFill::Unsupported:
        break;
    }
    return Internal;
}

// Puts a one-shot timer in the caller's slot and counts the request at once, even if a later one
// replaces it before it is answered.
void SimulatedAdNetwork::answerLater(std::shared_ptr<runtime::Timer>& slot,
                                     std::function<void(int)> answer) {
    ++requests_;
    // Decided when the answer comes, as a real request fails when it finds the network gone
    // on its way; the probe made at start-up usually answers within the latency.
    // A new request replaces one still open, as a reload does on the phone.
    slot = runtime_->createTimer(settings_.latencyMs, 1);
    // With one repeat, the timer sends its tick and its completion from the same fire(); listening
    // for the completion alone gives one answer per request.
    slot->addListener(runtime::EventType::TimerComplete,
                      runtime::Listener(slot.get(), "answer",
                                        [this, answer = std::move(answer)](runtime::Event&) {
                                            answer(outcomeNow());
                                        }));
    slot->start();
}

std::unique_ptr<services::BannerView>
SimulatedAdNetwork::createBanner(services::BannerSize, const std::string&,
                                 services::VerticalPlacement vertical,
                                 services::HorizontalPlacement) {
    runtime::Node& layer = creatives::adLayer(runtime_->stage());
    runtime::Node* node = layer.child(kBanner);
    // The node is built once with a provisional y of 0; the position is then set on each call, so
    // a later banner can move a reused node from top to bottom.
    if (node == nullptr) {
        node = &creatives::banner(layer, kBanner, 0);
    }
    // A smart banner spans the width, so every horizontal placement centres it.
    node->y =
        vertical == services::VerticalPlacement::Top ? 0 : runtime::Stage::Height - node->height;
    return std::make_unique<SimulatedBanner>(*this, *node);
}

std::unique_ptr<services::Interstitial>
SimulatedAdNetwork::createInterstitial(const std::string& unitId) {
    runtime::Node& layer = creatives::adLayer(runtime_->stage());
    runtime::Node* node = layer.child(kInterstitial);
    // A reused node still has its close button, which the new object's constructor looks up.
    if (node == nullptr) {
        node = &creatives::interstitial(layer, kInterstitial, kClose);
    }
    return std::make_unique<SimulatedInterstitial>(*this, *node, unitId);
}

std::unique_ptr<services::RewardedVideo> SimulatedAdNetwork::createRewardedVideo() {
    runtime::Node& layer = creatives::adLayer(runtime_->stage());
    runtime::Node* node = layer.child(kRewarded);
    // The constructor needs both the close button and the countdown field in this node, so the
    // names passed here must be the ones it searches for.
    if (node == nullptr) {
        node = &creatives::rewardedVideo(layer, kRewarded, kClose, kRewardCountdown);
    }
    return std::make_unique<SimulatedRewarded>(*this, *node);
}

bool SimulatedPlayServices::isUserResolvableError(int resultCode) const {
    // Missing, out of date or switched off: each the user can mend from the dialog.
    return resultCode == 1 || resultCode == kUpdateRequired || resultCode == 3;
}

// Builds the dialog on first use. The listener is added in that branch only, so showing the dialog
// again does not make one press run the handler twice.
void SimulatedPlayServices::showErrorDialog(int resultCode) {
    runtime::Node& layer = creatives::adLayer(runtime_->stage());
    runtime::Node* node = layer.child(kDialog);
    if (node == nullptr) {
        const std::string message = "Plectaro needs an update of the\nplay services (code " +
                                    std::to_string(resultCode) + ").";
        node = &creatives::dialog(layer, kDialog, "Play services", message, kDialogButton, "OK");
        node->find(kDialogButton)
            ->addListener(runtime::EventType::Press,
                          runtime::Listener(this, &SimulatedPlayServices::onDialogButton));
    }
    node->visible = true;
}

void SimulatedPlayServices::onDialogButton(runtime::Event& e) {
    e.stopPropagation();
    // Finds the dialog by name instead of keeping a pointer; pressing OK only hides it, ready to
    // be shown again.
    if (runtime::Node* node = creatives::adLayer(runtime_->stage()).child(kDialog)) {
        node->visible = false;
    }
}

} // namespace plectaro::simulated
