#pragma once

#include "model/tuning_catalogue.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace plectaro {

inline constexpr int kCapoPositionCount = 4;

// The tunings that take a capo; each family's ids run from `baseMode` to `baseMode` + 4.
struct CapoFamily {
    std::string_view name;
    int baseMode;
};

inline constexpr std::array<CapoFamily, 5> kCapoFamilies{{
    {"BEBEBE", modes::E4},
    {"CGCFCE", modes::E5},
    {"DADDAD", modes::E11},
    {"BBDGBE", modes::E13},
    {"GGDGAD", modes::E14},
}};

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

inline constexpr int kCapoStepCount = 25;
extern const std::array<CapoStep, kCapoStepCount> kCapoSteps;

// The first row that matches, or nullptr when the press does nothing.
const CapoStep* findCapoStep(int currentMode, std::string_view capoMode);

} // namespace plectaro
