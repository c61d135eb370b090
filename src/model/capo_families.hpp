#pragma once

#include "model/tuning_catalogue.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plectaro {

// The tunings that take a capo; each family's ids run from `baseMode` to `baseMode` + 4.
struct CapoFamily {
    std::string_view name;
    int baseMode;
};

constexpr std::size_t countCapoFamilies() {
    std::size_t count = 0;
    for (const Tuning& tuning : kTunings) {
        count += tuning.isCapoFamily() ? 1 : 0;
    }
    return count;
}

// Named by the open strings of the base tuning, in mode order.
constexpr std::array<CapoFamily, countCapoFamilies()> makeCapoFamilies() {
    std::array<CapoFamily, countCapoFamilies()> families{};
    std::size_t next = 0;
    for (const TuningMode& mode : kTuningModes) {
        if (mode.capoPosition == 0 && mode.tuning->isCapoFamily()) {
            families[next++] = {mode.tuning->menu.notes, mode.modeId};
        }
    }
    return families;
}

inline constexpr auto kCapoFamilies = makeCapoFamilies();

// The family base of any catalogue mode (itself for a base mode).
constexpr std::optional<int> familyBase(int modeId) {
    return isMode(modeId) ? std::optional<int>(modeRecord(modeId).family) : std::nullopt;
}

constexpr bool isCapoMode(int modeId) {
    return isMode(modeId) && modeRecord(modeId).capoPosition > 0;
}

// The capo family whose id block holds `modeId`, base mode included.
constexpr std::optional<CapoFamily> capoFamilyOf(int modeId) {
    for (const CapoFamily& family : kCapoFamilies) {
        if (modeId >= family.baseMode && modeId <= family.baseMode + kCapoPositionCount) {
            return family;
        }
    }
    return std::nullopt;
}

constexpr bool isCapoFamilyBase(int modeId) {
    const std::optional<CapoFamily> family = capoFamilyOf(modeId);
    return family.has_value() && family->baseMode == modeId;
}

// The mode of capo family `baseMode` with the capo at `position` (0 = no capo, 1..4).
constexpr std::optional<int> capoVariant(int baseMode, int position) {
    if (!isCapoFamilyBase(baseMode) || position < 0 || position > kCapoPositionCount) {
        return std::nullopt;
    }
    return baseMode + position;
}

// Where taking the capo off leads: the base of the mode's capo family.
constexpr std::optional<int> capoOffMode(int modeId) {
    const std::optional<CapoFamily> family = capoFamilyOf(modeId);
    return family.has_value() ? std::optional<int>(family->baseMode) : std::nullopt;
}

// One row of the capo step: in `currentMode` with CapoMode `capoMode`, a press moves to
// `newMode` with CapoNum `newCapoNum` and shows the label held in `labelField`.
struct CapoStep {
    int currentMode;
    std::string_view capoMode;
    int newCapoNum;
    int newMode;
    std::string_view labelField;
    bool capoGoesOn; // the first step also shows capoOn and sets CapoMode to "on"
};

// The same five steps in every family.
inline constexpr int kCapoStepCount = static_cast<int>(kCapoFamilies.size()) * 5;
extern const std::array<CapoStep, kCapoStepCount> kCapoSteps;

// The first row that matches, or nullptr when the press does nothing.
const CapoStep* findCapoStep(int currentMode, std::string_view capoMode);

} // namespace plectaro
