/*
 * Builds the table that drives the capo button and badge, and looks rows up in it. A five-step
 * cycle, written as positions, is laid over the base id of each capo family while compiling, which
 * gives one row per family and position. Compile-time checks first prove that the tuning catalogue
 * really keeps each family in a block of consecutive ids, because the rows are worked out by
 * adding a position to the base. At run time findCapoStep only scans the finished rows.
 */
#include "model/capo_families.hpp"

namespace plectaro {

namespace {

// The same five steps in every family, by capo position; after 4 the capo returns to 1.
struct CapoCycleStep {
    // 0 means no capo; a position is also the offset from the family's base mode id.
    int fromPosition;
    std::string_view capoMode;
    int toPosition;
    bool capoGoesOn;
};

// For a family with base 10 the presses lead 10 to 11, 12, 13, 14 and then back to 11. No step
// returns to the base; that is what capoOffMode gives.
constexpr std::array<CapoCycleStep, 5> kCapoCycle{{
    {0, "off", 1, true},
    {1, "on", 2, false},
    {2, "on", 3, false},
    {3, "on", 4, false},
    {4, "on", 1, false},
}};

// The header writes the number of steps as a plain 5, so a step added or removed here must be
// matched there.
static_assert(kCapoFamilies.size() * kCapoCycle.size() == kCapoStepCount);

// Rows lie family by family: position p of family number f, counted from 0, is at index f * 5 + p.
constexpr std::array<CapoStep, kCapoStepCount> makeCapoSteps() {
    std::array<CapoStep, kCapoStepCount> steps{};
    std::size_t next = 0;
    for (const CapoFamily& family : kCapoFamilies) {
        for (const CapoCycleStep& cycle : kCapoCycle) {
            CapoStep& step = steps[next++];
            step.currentMode = family.baseMode + cycle.fromPosition;
            step.capoMode = cycle.capoMode;
            step.newCapoNum = cycle.toPosition;
            step.newMode = family.baseMode + cycle.toPosition;
            // The label is that of the mode being entered, so newMode has to be set before this
            // line.
            step.labelField = modeRecord(step.newMode).labelField;
            step.capoGoesOn = cycle.capoGoesOn;
        }
    }
    return steps;
}

constexpr bool familiesMatchTheCatalogue() {
    for (const CapoFamily& family : kCapoFamilies) {
        // Both ends of the id block are tested before modeRecord is asked for any id inside it.
        if (!isMode(family.baseMode) || !isMode(family.baseMode + kCapoPositionCount)) {
            return false;
        }
        const TuningMode& base = modeRecord(family.baseMode);
        if (base.capoPosition != 0 || !base.label.starts_with(family.name)) {
            return false;
        }
        for (int position = 1; position <= kCapoPositionCount; ++position) {
            const TuningMode& variant = modeRecord(family.baseMode + position);
            if (variant.family != family.baseMode || variant.capoPosition != position) {
                return false;
            }
        }
    }
    // The loop above proves that each listed family has its four variants. This count finds the
    // opposite case, a capo mode that belongs to no listed family: with 3 families exactly 12 capo
    // modes may exist.
    int capoModes = 0;
    for (const TuningMode& mode : kTuningModes) {
        capoModes += mode.capoPosition > 0 ? 1 : 0;
    }
    return capoModes == static_cast<int>(kCapoFamilies.size()) * kCapoPositionCount;
}

static_assert(familiesMatchTheCatalogue(), "every capo variant belongs to a listed family");

} // namespace

constexpr std::array<CapoStep, kCapoStepCount> kCapoSteps = makeCapoSteps();

// Both keys must agree: a base mode matches only with "off" and a capo position only with "on", so
// a mismatched pair gives nullptr. The pointer leads into the constant table and stays valid for
// the whole run.
const CapoStep* findCapoStep(int currentMode, std::string_view capoMode) {
    for (const CapoStep& step : kCapoSteps) {
        if (step.currentMode == currentMode && step.capoMode == capoMode) {
            return &step;
        }
    }
    return nullptr;
}

} // namespace plectaro
