/*
 * Translates a desktop key code into the phone key it stands for by searching one small table,
 * where two desktop keys may share a phone key; the iOS profile is answered before the search.
 */
#include "platform/desktop/key_map.hpp"

#include "platform/runtime/event.hpp"

namespace plectaro::desktop {

const std::array<KeyBinding, 4> kKeyBindings{{
    {SDLK_ESCAPE, runtime::keys::Back},
    {SDLK_AC_BACK, runtime::keys::Back},
    {SDLK_MENU, runtime::keys::Menu},
    {SDLK_APPLICATION, runtime::keys::Menu},
}};

std::optional<int> phoneKeyFor(SDL_Keycode key, PhonePlatform platform) {
    if (platform == PhonePlatform::Ios) {
        return std::nullopt;
    }
    for (const KeyBinding& binding : kKeyBindings) {
        if (binding.desktopKey == key) {
            return binding.phoneKey;
        }
    }
    return std::nullopt;
}

} // namespace plectaro::desktop
