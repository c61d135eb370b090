#include "model/menu_buttons.hpp"

// The rows are typed in by hand, so the menu's shape is proven at compile time.
namespace plectaro {

namespace {

// Each page's places run 0, 1, 2 ... without a gap or a place taken twice, so the wiring
// order holds every tuning once.
constexpr bool placesRunWithoutGaps() {
    for (int page = 1; page <= 2; ++page) {
        int onPage = 0;
        for (const Tuning& tuning : kTunings) {
            onPage += tuning.menu.page == page ? 1 : 0;
        }
        for (int place = 0; place < onPage; ++place) {
            int holders = 0;
            for (const Tuning& tuning : kTunings) {
                holders += tuning.menu.page == page && tuning.menu.place == place ? 1 : 0;
            }
            if (holders != 1) {
                return false;
            }
        }
    }
    for (const Tuning& tuning : kTunings) {
        if (tuning.menu.page != 1 && tuning.menu.page != 2) {
            return false;
        }
    }
    return true;
}

constexpr bool buttonsAndHandlersAreDistinct() {
    for (std::size_t a = 0; a < kMenuButtons.size(); ++a) {
        for (std::size_t b = a + 1; b < kMenuButtons.size(); ++b) {
            if (kMenuButtons[a]->menu.button == kMenuButtons[b]->menu.button ||
                kMenuButtons[a]->menu.handler == kMenuButtons[b]->menu.handler) {
                return false;
            }
        }
    }
    return true;
}

// Moving back from a fretboard picks the page by comparing the mode with page 1's last one,
// so page 1 must hold one unbroken run of ids from 1.
constexpr bool page1IsARunFromTheStart() {
    for (const TuningMode& mode : kTuningModes) {
        if ((mode.modeId <= lastModeOfPage(1)) != (mode.tuning->menu.page == 1)) {
            return false;
        }
    }
    return true;
}

static_assert(placesRunWithoutGaps());
static_assert(buttonsAndHandlersAreDistinct());
static_assert(page1IsARunFromTheStart());

} // namespace

} // namespace plectaro
