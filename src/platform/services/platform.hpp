#pragma once

#include "platform/services/ads.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/device.hpp"
#include "platform/services/display.hpp"
#include "platform/services/host_container.hpp"
#include "platform/services/lifecycle.hpp"
#include "platform/services/memory.hpp"
#include "platform/services/reachability.hpp"
#include "platform/services/sound.hpp"

namespace plectaro::services {

// Everything the app reaches outside itself. Pointers may be null where the platform
// lacks a service (no ad network, no analytics, no host); the app then goes without.
struct Platform {
    Sound* sound = nullptr;
    Device* device = nullptr;
    Display* display = nullptr;
    Lifecycle* lifecycle = nullptr;
    Memory* memory = nullptr;
    Browser* browser = nullptr;
    Reachability* reachability = nullptr;
    AdNetwork* ads = nullptr;
    PlayServices* playServices = nullptr;
    Analytics* analytics = nullptr;
    HostContainer* host = nullptr; // the link to the host; null when not hosted
};

} // namespace plectaro::services
