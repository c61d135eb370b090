#include "model/fretboard_assets.hpp"

#include "model/capo_families.hpp"
#include "model/tuning_catalogue.hpp"

#include <array>
#include <cstddef>

namespace plectaro {

namespace {

// Indexed by modeId - 1. The E4 and E5 capo strips are named after the notes the open
// strings sound with the capo on; the other capo strips carry "_CAPO1".."_CAPO4".
// clang-format off
constexpr std::array<FretboardAssets, kModeCount> kFretboardAssets{{
    {modes::E1, "", "", CapoButton::none},
    {modes::E2, "_OpenD", "_openD", CapoButton::none},
    {modes::E3, "_OpenG", "_openG", CapoButton::none},
    {modes::E4, "_BEBEBE", "_BEBEBE", CapoButton::capoOff},
    {modes::E4a, "_BEBEBE_CAPO1", "_CFCFCF", CapoButton::capoOn},
    {modes::E4b, "_BEBEBE_CAPO2", "_CshFshCshFshCshFsh", CapoButton::capoOn},
    {modes::E4c, "_BEBEBE_CAPO3", "_DGDGDG", CapoButton::capoOn},
    {modes::E4d, "_BEBEBE_CAPO4", "_DshGshDshGshDshGsh", CapoButton::capoOn},
    {modes::E5, "_CGCFCE", "_CGCFCE", CapoButton::capoOff},
    {modes::E5a, "_CGCFCE_CAPO1", "_CshGshCshFshCshF", CapoButton::capoOn},
    {modes::E5b, "_CGCFCE_CAPO2", "_DADGDFsh", CapoButton::capoOn},
    {modes::E5c, "_CGCFCE_CAPO3", "_DshAshDshGshDshG", CapoButton::capoOn},
    {modes::E5d, "_CGCFCE_CAPO4", "_EBEAEGsh", CapoButton::capoOn},
    {modes::E6, "_OpenC6", "_openC6", CapoButton::none},
    {modes::E7, "_OpenA", "_openA", CapoButton::none},
    {modes::E8, "_OpenE", "_openE", CapoButton::none},
    {modes::E9, "_DropD", "_DropD", CapoButton::none},
    {modes::E10, "_DoDropD", "_DoDropD", CapoButton::none},
    {modes::E11, "_DADDAD", "_DADDAD", CapoButton::capoOff},
    {modes::E11a, "_DADDAD_CAPO1", "_DADDAD_CAPO1", CapoButton::capoOn},
    {modes::E11b, "_DADDAD_CAPO2", "_DADDAD_CAPO2", CapoButton::capoOn},
    {modes::E11c, "_DADDAD_CAPO3", "_DADDAD_CAPO3", CapoButton::capoOn},
    {modes::E11d, "_DADDAD_CAPO4", "_DADDAD_CAPO4", CapoButton::capoOn},
    {modes::E12, "_DADGAD", "_DADGAD", CapoButton::none},
    {modes::E13, "_BBDGBE", "_BBDGBE", CapoButton::capoOff},
    {modes::E13a, "_BBDGBE_CAPO1", "_BBDGBE_CAPO1", CapoButton::capoOn},
    {modes::E13b, "_BBDGBE_CAPO2", "_BBDGBE_CAPO2", CapoButton::capoOn},
    {modes::E13c, "_BBDGBE_CAPO3", "_BBDGBE_CAPO3", CapoButton::capoOn},
    {modes::E13d, "_BBDGBE_CAPO4", "_BBDGBE_CAPO4", CapoButton::capoOn},
    {modes::E14, "_ConOpenG", "_GGDGAD", CapoButton::capoOff},
    {modes::E14a, "_ConOpenG_CAPO1", "_GGDGAD_CAPO1", CapoButton::capoOn},
    {modes::E14b, "_ConOpenG_CAPO2", "_GGDGAD_CAPO2", CapoButton::capoOn},
    {modes::E14c, "_ConOpenG_CAPO3", "_GGDGAD_CAPO3", CapoButton::capoOn},
    {modes::E14d, "_ConOpenG_CAPO4", "_GGDGAD_CAPO4", CapoButton::capoOn},
    {modes::E15, "_AltOpenG", "_AltOpenG", CapoButton::none},
}};
// clang-format on

constexpr std::string_view kCapoNeckMark = "_CAPO";

// The capo position a name ends with ("..._CAPO3" gives 3), 0 when it names no capo neck.
constexpr int capoPositionInName(std::string_view name) {
    if (name.size() <= kCapoNeckMark.size()) {
        return 0;
    }
    const char digit = name.back();
    const std::string_view stem = name.substr(0, name.size() - 1);
    if (!stem.ends_with(kCapoNeckMark) || digit < '1' || digit > '0' + kCapoPositionCount) {
        return 0;
    }
    return digit - '0';
}

constexpr bool assetsFollowTheCatalogue() {
    for (std::size_t i = 0; i < kFretboardAssets.size(); ++i) {
        const FretboardAssets& assets = kFretboardAssets[i];
        const TuningMode& mode = kTuningModes[i];
        const CapoButton expected = isCapoMode(mode.modeId)         ? CapoButton::capoOn
                                    : isCapoFamilyBase(mode.modeId) ? CapoButton::capoOff
                                                                    : CapoButton::none;
        if (assets.modeId != mode.modeId || assets.capoButton != expected ||
            capoPositionInName(assets.neckSuffix) != mode.capoPosition) {
            return false;
        }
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
    name += suffix;
    return name;
}

} // namespace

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

bool isCapoNeck(std::string_view assetName) {
    const bool neck =
        assetName.starts_with(kAcousticNeckPrefix) || assetName.starts_with(kElectricNeckPrefix);
    return neck && capoPositionInName(assetName) > 0;
}

} // namespace plectaro
