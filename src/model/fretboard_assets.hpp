#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plectaro {

// Which capo button a fretboard screen shows for a mode.
enum class CapoButton { none, capoOff, capoOn };

// Control name of the button ("capoOff", "capoOn"); empty for none.
std::string_view capoButtonName(CapoButton button);

// The artwork of one mode; both guitars use the same suffixes behind their own prefixes.
struct FretboardAssets {
    int modeId;
    std::string_view neckSuffix;
    std::string_view stringsSuffix;
    CapoButton capoButton;
};

// Capitals matter: "FRETSCRO" necks, "TUNERSCROLL" open-string strips.
inline constexpr std::string_view kAcousticNeckPrefix = "FRETSCRO_G";
inline constexpr std::string_view kElectricNeckPrefix = "FRETSCROedgy_G";
inline constexpr std::string_view kAcousticStringsPrefix = "TUNERSCROLL_G";
inline constexpr std::string_view kElectricStringsPrefix = "TUNERSCROLLedgy_G";

// Every capo neck carries this badge; a press on it moves the capo on.
inline constexpr std::string_view kCapoBadgeName = "BIGcapo";

// nullptr outside 1..35.
const FretboardAssets* findFretboardAssets(int modeId);

std::optional<std::string> neckAssetName(int modeId, bool electric);
std::optional<std::string> stringsAssetName(int modeId, bool electric);

// A neck asset of a capo mode, the ones that hold the capo badge.
bool isCapoNeck(std::string_view assetName);

} // namespace plectaro
