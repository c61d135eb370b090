#pragma once

#include "model/tuning_catalogue.hpp"

#include <array>
#include <cstddef>

namespace plectaro {

// The tunings in the order the two menu pages wire their buttons: page 1, then page 2, each
// by its buttons' places.
constexpr std::array<const Tuning*, kTunings.size()> makeMenuButtons() {
    std::array<const Tuning*, kTunings.size()> order{};
    std::size_t next = 0;
    for (int page = 1; page <= 2; ++page) {
        for (int place = 0; place < static_cast<int>(kTunings.size()); ++place) {
            for (const Tuning& tuning : kTunings) {
                if (tuning.menu.page == page && tuning.menu.place == place) {
                    order[next++] = &tuning;
                }
            }
        }
    }
    return order;
}

inline constexpr std::array<const Tuning*, kTunings.size()> kMenuButtons = makeMenuButtons();

// The highest mode id whose tuning sits on `page`: the fretboard's back control returns to
// page 1 for every mode up to page 1's, capo modes included.
constexpr int lastModeOfPage(int page) {
    int last = 0;
    for (const TuningMode& mode : kTuningModes) {
        if (mode.tuning->menu.page == page && mode.modeId > last) {
            last = mode.modeId;
        }
    }
    return last;
}

} // namespace plectaro
