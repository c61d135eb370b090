#pragma once

#include <string_view>

namespace plectaro {

// The screen sequence's positions and labels that the code jumps to by name or number.
// Positions 1..kLastIntroPosition are the intro; the rest are the shell's screens and
// redirects.
inline constexpr std::string_view kHomeLabel = "mainMenuGuitarStandAlone";
inline constexpr std::string_view kMenu1Label = "guitarMenuStandAlone";
inline constexpr std::string_view kMenu2Label = "guitarMenuStandAlone2";
inline constexpr std::string_view kAboutLabel = "aboutGuitarStandAlone";
inline constexpr std::string_view kHelp1Label = "GuitarHelpStandAlone";
inline constexpr std::string_view kHelp2Label = "GuitarHelpStandAlone2";
inline constexpr std::string_view kElectricScreenLabel = "Standard Tuning EADGBE";
inline constexpr std::string_view kAcousticScreenLabel = "Acoustic Standard Tuning EADGBE";
inline constexpr std::string_view kCapoELabel = "capoE";
inline constexpr std::string_view kCapoALabel = "capoA";

inline constexpr int kPositionCount = 70;
inline constexpr int kHomePosition = 53;
inline constexpr int kMenu1Position = 56;
inline constexpr int kMenu2Position = 57;
inline constexpr int kAboutPosition = 60;
inline constexpr int kHelp1Position = 63;
inline constexpr int kHelp2Position = 64;
inline constexpr int kElectricPosition = 67;
inline constexpr int kCapoEPosition = 68;
inline constexpr int kAcousticPosition = 69;
inline constexpr int kTimedRedirectPosition = 70;
inline constexpr int kEmbeddedIntroPosition = 31;
inline constexpr int kLastIntroPosition = 51;

} // namespace plectaro
