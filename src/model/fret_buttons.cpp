#include "model/fret_buttons.hpp"

namespace plectaro {

namespace {

constexpr bool fretNamesAreDistinct() {
    for (int a = 0; a < kFretButtonCount; ++a) {
        for (int b = a + 1; b < kFretButtonCount; ++b) {
            if (fretButtonName(a) == fretButtonName(b)) {
                return false;
            }
        }
    }
    return true;
}

// The artwork finds its buttons by these names; two alike would hand one id two buttons.
static_assert(fretNamesAreDistinct());
static_assert(fretButtonName(0) == "E1Ffb" && fretButtonName(kFretButtonCount - 1) == "he22Dfb");

} // namespace

} // namespace plectaro
