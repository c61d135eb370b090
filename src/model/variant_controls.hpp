#pragma once

#include "model/menu_buttons.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace plectaro {

// A control drawn once per variant language: the name of its English base and how its
// variants are named (see variantName).
struct VariantControl {
    std::string_view base;
    bool underscore;
};

// The help screens' texts; the tuning buttons follow from the tuning rows.
inline constexpr std::array<VariantControl, 2> kHelpVariantControls{{
    {"helpfretboardScreenTrans", false},
    {"helpfretboardScreen_OPEN", true},
}};

constexpr std::array<VariantControl, kMenuButtons.size() + kHelpVariantControls.size()>
makeVariantControls() {
    std::array<VariantControl, kMenuButtons.size() + kHelpVariantControls.size()> all{};
    std::size_t next = 0;
    for (const Tuning* tuning : kMenuButtons) {
        all[next++] = {tuning->menu.button, tuning->menu.variantUnderscore};
    }
    for (const VariantControl& help : kHelpVariantControls) {
        all[next++] = help;
    }
    return all;
}

// The tuning buttons in menu order, then the help texts.
inline constexpr auto kVariantControls = makeVariantControls();

const VariantControl* findVariantControl(std::string_view base);

} // namespace plectaro
