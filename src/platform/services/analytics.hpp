#pragma once

#include <memory>
#include <string>

namespace plectaro::services {

class Tracker {
public:
    virtual ~Tracker() = default;
    virtual void enableAdvertisingIdCollection(bool on) = 0;
    virtual void enableExceptionReporting(bool on) = 0;
    virtual void setScreenName(const std::string& name) = 0;
    // Sends a screen view with the current screen name and no further fields; never waits.
    virtual void sendScreenView() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual bool supported() const = 0;
    virtual std::shared_ptr<Tracker> tracker(const std::string& propertyId) = 0;
    virtual std::string installReferrer() = 0;
    virtual void setLocalDispatchPeriod(int seconds) = 0;
};

} // namespace plectaro::services
