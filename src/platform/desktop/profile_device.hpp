#pragma once

#include "platform/services/device.hpp"

namespace plectaro::desktop {

// The facts of the phone the device profile describes.
class ProfileDevice : public services::Device {
public:
    explicit ProfileDevice(services::DeviceFacts facts) : facts_(std::move(facts)) {}
    services::DeviceFacts facts() const override { return facts_; }

private:
    services::DeviceFacts facts_;
};

} // namespace plectaro::desktop
