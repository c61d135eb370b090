/*
 * Tells which neck picture, open-string strip and capo button belong to a mode. The table is
 * copied from the tuning catalogue while compiling, in catalogue order, so that a mode id less one
 * is its index. Compile-time checks then compare it with the capo families and with the capo
 * position written at the end of the neck names. Full asset names are made on request by putting
 * the prefix of the chosen guitar before the shared suffix, and isCapoNeck reads the capo position
 * back out of such a full name.
 */
#include "model/fretboard_assets.hpp"

#include "model/capo_families.hpp"
#include "model/tuning_catalogue.hpp"

#include <array>
#include <cstddef>

namespace plectaro {

namespace {

// The button follows the capo's present state: a capo tuning shows capoOff at position 0 and
// capoOn at 1 to 4.
constexpr CapoButton capoButtonOf(const TuningMode& mode) {
    if (!mode.tuning->isCapoFamily()) {
        return CapoButton::none;
    }
    return mode.capoPosition > 0 ? CapoButton::capoOn : CapoButton::capoOff;
}

constexpr std::array<FretboardAssets, kModeCount> makeFretboardAssets() {
    std::array<FretboardAssets, kModeCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TuningMode& mode = kTuningModes[i];
        all[i] = {mode.modeId, mode.neckSuffix, mode.stringsSuffix, capoButtonOf(mode)};
    }
    return all;
}

// Indexed by modeId - 1.
constexpr std::array<FretboardAssets, kModeCount> kFretboardAssets = makeFretboardAssets();

constexpr std::string_view kCapoNeckMark = "_CAPO";

// The capo position a name ends with ("..._CAPO3" gives 3), 0 when it names no capo neck.
constexpr int capoPositionInName(std::string_view name) {
    // A capo name needs at least one character more than the mark, for the digit. This also keeps
    // back() from being called on an empty name, which is undefined.
    if (name.size() <= kCapoNeckMark.size()) {
        return 0;
    }
    const char digit = name.back();
    const std::string_view stem = name.substr(0, name.size() - 1);
    // Exactly one digit may follow the mark. "X_CAPO3" gives 3; "X_CAPO0" and "X_CAPO5" are out of
    // range, and "X_CAPO12" fails because its stem ends in "1", so all three give 0.
    if (!stem.ends_with(kCapoNeckMark) || digit < '1' || digit > '0' + kCapoPositionCount) {
        return 0;
    }
    return digit - '0';
}

constexpr bool assetsFollowTheCatalogue() {
    for (std::size_t i = 0; i < kFretboardAssets.size(); ++i) {
        const FretboardAssets& assets = kFretboardAssets[i];
        const TuningMode& mode = kTuningModes[i];
        // Worked out through the capo families rather than capoButtonOf, so the check does not
        // merely repeat the code that filled the table.
        const CapoButton expected = isCapoMode(mode.modeId)         ? CapoButton::capoOn
                                    : isCapoFamilyBase(mode.modeId) ? CapoButton::capoOff
                                                                    : CapoButton::none;
        if (assets.modeId != mode.modeId || assets.capoButton != expected ||
            capoPositionInName(assets.neckSuffix) != mode.capoPosition) {
            return false;
        }
        // `family` is the id of the base mode, so the same id-less-one rule finds its row. A capo
        // neck must be named after its base neck, with the capo part behind it.
        const std::string_view familyNeck =
            kFretboardAssets[static_cast<std::size_t>(mode.family - 1)].neckSuffix;
        if (!assets.neckSuffix.starts_with(familyNeck)) {
            return false;
        }
    }
    return true;
}

// No two modes share an asset, on either guitar.
constexpr bool suffixesAreDistinct() {
    // Comparing suffixes is enough: each guitar puts one fixed prefix before them, so different
    // suffixes give different full names.
    for (std::size_t a = 0; a < kFretboardAssets.size(); ++a) {
        for (std::size_t b = a + 1; b < kFretboardAssets.size(); ++b) {
            if (kFretboardAssets[a].neckSuffix == kFretboardAssets[b].neckSuffix ||
                kFretboardAssets[a].stringsSuffix == kFretboardAssets[b].stringsSuffix) {
                return false;
            }
        }
    }
    return true;
}

static_assert(assetsFollowTheCatalogue());
static_assert(suffixesAreDistinct());

std::string joinName(std::string_view prefix, std::string_view suffix) {
    std::string name(prefix);
    // Appended in a second step because std::string has no operator+ for a string_view before
    // C++26.
    name += suffix;
    return name;
}

} // namespace

// There is no default case, so compilers can warn when a new button is left out. `none` breaks out
// to the empty name at the end.
std::string_view capoButtonName(CapoButton button) {
    switch (button) {
    case CapoButton::capoOff:
        return "capoOff";
    case CapoButton::capoOn:
        return "capoOn";
    case CapoButton::none:
        break;
    }
    return {};
}

// The id is tested before the subtraction is used as an index, since id 0 would become a huge
// unsigned number. The pointer leads into constant data and needs no freeing.
const FretboardAssets* findFretboardAssets(int modeId) {
    return isMode(modeId) ? &kFretboardAssets[static_cast<std::size_t>(modeId - 1)] : nullptr;
}

std::optional<std::string> neckAssetName(int modeId, bool electric) {
    const FretboardAssets* assets = findFretboardAssets(modeId);
    if (assets == nullptr) {
        return std::nullopt;
    }
    return joinName(electric ? kElectricNeckPrefix : kAcousticNeckPrefix, assets->neckSuffix);
}

std::optional<std::string> stringsAssetName(int modeId, bool electric) {
    const FretboardAssets* assets = findFretboardAssets(modeId);
    if (assets == nullptr) {
        return std::nullopt;
    }
    return joinName(electric ? kElectricStringsPrefix : kAcousticStringsPrefix,
                    assets->stringsSuffix);
}

// The prefix test keeps out open-string strips, whose names could end in the same capo mark. Both
// prefixes are needed, as "FRETSCROedgy_G" does not start with "FRETSCRO_G".
bool isCapoNeck(std::string_view assetName) {
    const bool neck =
        assetName.starts_with(kAcousticNeckPrefix) || assetName.starts_with(kElectricNeckPrefix);
    return neck && capoPositionInName(assetName) > 0;
}

} // namespace plectaro
