#pragma once

#include "platform/runtime/event.hpp"

namespace plectaro {

class App;

// The ad-free minutes a rewarded video earns, and the edition labels.
class RewardTime {
public:
    explicit RewardTime(App& app) : app_(app) {}

    void whichAppType();
    void CLOSE_REWARD_WON_NOTICE(runtime::Event& e);
    bool offerPanelVisible();
    bool wonNoticeVisible();

private:
    App& app_;
};

} // namespace plectaro
