#pragma once

#include "platform/desktop/device_profile.hpp"

#include <SDL_keycode.h>
#include <array>
#include <optional>

namespace plectaro::desktop {

// Desktop keys that stand in for the phone's hardware keys.
struct KeyBinding {
    SDL_Keycode desktopKey;
    int phoneKey;
};

extern const std::array<KeyBinding, 4> kKeyBindings;

// The phone key for a desktop key. An iPhone has neither a back nor a menu key, so the iOS
// profile gets none (the app wires no keys there, so sending them would be harmless, but a
// stand-in should not have keys the real device lacks).
std::optional<int> phoneKeyFor(SDL_Keycode key, PhonePlatform platform);

} // namespace plectaro::desktop
