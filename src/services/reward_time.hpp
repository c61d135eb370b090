#pragma once

#include "platform/runtime/event.hpp"

#include <functional>

namespace plectaro {

class App;

// The ad-free minutes a rewarded video earns, and the edition labels.
class RewardTime {
public:
    explicit RewardTime(App& app) : app_(app) {}

    void whichAppType();
    // The offer of ad-free minutes after a tuning choice; an answer goes on through
    // `reDirectFrets`.
    void showOffer(std::function<void()> reDirectFrets);
    // The rewarded video has played to its end.
    void onVideoRewarded();
    void CLOSE_REWARD_WON_NOTICE(runtime::Event& e);
    bool offerPanelVisible();
    bool wonNoticeVisible();

private:
    App& app_;
    std::function<void()> reDirectFrets_;
};

} // namespace plectaro
