#pragma once

#include <array>
#include <string_view>

namespace plectaro {

class App;

enum class ScreenKind { StartUp, Intro, Redirect, Screen, ReEntry, TimedRedirect };

// One position of the screen sequence. A redirect goes on to `target`; with `pushTarget`
// it pushes that position once more after the jump.
struct ScreenRow {
    int position;
    std::string_view label;
    ScreenKind kind;
    void (*routine)(App&);
    std::string_view target;
    bool pushTarget;
    std::string_view layer;
    std::string_view topLayer;
};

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

// The rows that have a label, a routine or a layer; plain intro positions 2..51 (apart
// from the embedded entry 31, listed for its comment's sake) carry only the intro layer.
const std::array<ScreenRow, 20>& screenMap();
const ScreenRow* findScreenRow(int position);

// Labels, routines and layers onto the runtime's sequence.
void installScreenMap(App& app);

} // namespace plectaro
