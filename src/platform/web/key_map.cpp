/*
 * Looks a browser key name up in a small fixed table and returns the phone key paired with it, or
 * nothing.
 */
#include "platform/web/key_map.hpp"

#include "platform/runtime/event.hpp"

#include <array>

namespace plectaro::web {

namespace {

struct KeyBinding {
    std::string_view browserKey;
    int phoneKey;
};

constexpr std::array kKeyBindings{
    KeyBinding{"Escape", runtime::keys::Back},
    KeyBinding{"BrowserBack", runtime::keys::Back},
    KeyBinding{"GoBack", runtime::keys::Back},
    KeyBinding{"ContextMenu", runtime::keys::Menu},
};

} // namespace

std::optional<int> phoneKeyFor(std::string_view browserKey, bool ios) {
    if (ios) {
        return std::nullopt;
    }
    for (const KeyBinding& binding : kKeyBindings) {
        // Names must match exactly, case included: "Escape" gives Back, "escape" gives none.
        if (binding.browserKey == browserKey) {
            return binding.phoneKey;
        }
    }
    return std::nullopt;
}

} // namespace plectaro::web
