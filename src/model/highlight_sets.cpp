#include "model/highlight_sets.hpp"

namespace plectaro {

namespace {

// Each fret and open string lies in exactly one set, so lighting one set and resting the
// other eleven leaves no button in between.
constexpr bool setsPartitionTheNeck() {
    std::array<int, kFretButtonCount> fretHits{};
    std::array<int, kStringCount> stringHits{};
    for (const HighlightSet& set : kHighlightSets) {
        for (const int id : set.fretIds()) {
            ++fretHits[static_cast<std::size_t>(id)];
        }
        for (const int id : set.openStringIds()) {
            ++stringHits[static_cast<std::size_t>(id)];
        }
    }
    for (const int hits : fretHits) {
        if (hits != 1) {
            return false;
        }
    }
    for (const int hits : stringHits) {
        if (hits != 1) {
            return false;
        }
    }
    return true;
}

static_assert(setsPartitionTheNeck());

} // namespace

} // namespace plectaro
