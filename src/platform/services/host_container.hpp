#pragma once

#include <cstdint>
#include <string>

namespace plectaro::services {

// A text shown by the host, with its colour.
struct HostText {
    std::string text;
    std::uint32_t color = 0x000000;
};

// The state that the host app keeps for its sub-apps, under the names both sides use.
struct HostFields {
    int REWARD_ACTIVE = 0;
    int rewardVidWatchedInFull = 0;
    int vidFullyViewed = 0;
    int childAppInitiated = 0;
    int adClosed = 0;
    int FREE = 1;
    HostText netWorkErrorText{"", 0xFFCCCC};
    HostText timeIndicator;
    bool netStatus = true;
    int wantsToWatch = 0;
    int askToWatchAgain = 1;
    int moreRewards = 99;
    HostText urlMonitorIndicator{"uM", 0x000000};
    HostText admobIntReceiveIndicator{"off", 0x999999};
    HostText admobRewReceiveIndicator{"off", 0x999999};
    HostText admobBanReceiveIndicator{"off", 0x999999};
    std::string menuItemName = "-";
};

// The host container app that loads this app as a sub-app (the embedded build).
class HostContainer {
public:
    virtual ~HostContainer() = default;
    virtual HostFields& fields() = 0;
    virtual void WantsToWatchAdParent() = 0;
    virtual void DoesNotWantToWatchParent() = 0;
    virtual void CLOSE_REWARD_WON_NOTICE_PARENT() = 0;
    virtual void ActivateOfferParent() = 0;
    // Removes the sub-app.
    virtual void DestroySub() = 0;
};

} // namespace plectaro::services
