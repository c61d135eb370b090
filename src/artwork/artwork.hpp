#pragma once

#include "platform/runtime/asset_library.hpp"
#include "platform/runtime/stage.hpp"

#include <string>
#include <string_view>

namespace plectaro::artwork {

// Names of the screen layers. The two fretboard screens each have a base layer under the
// neck panes and a top layer above them (the help pop-ups open over the neck).
namespace layers {
inline constexpr std::string_view Intro = "introLayer";
inline constexpr std::string_view IntroEdition = "introEditionLayer";
inline constexpr std::string_view Home = "homeLayer";
inline constexpr std::string_view Menu1 = "menu1Layer";
inline constexpr std::string_view Menu2 = "menu2Layer";
inline constexpr std::string_view About = "aboutLayer";
inline constexpr std::string_view Help1 = "help1Layer";
inline constexpr std::string_view Help2 = "help2Layer";
inline constexpr std::string_view Electric = "electricLayer";
inline constexpr std::string_view Acoustic = "acousticLayer";
inline constexpr std::string_view ElectricTop = "electricTopLayer";
inline constexpr std::string_view AcousticTop = "acousticTopLayer";
} // namespace layers

// The fonts of what the intro shows first and of the texts measured while the app is built;
// the intro and the reward panels are made in these, and openingFonts() hands them to the
// platform, which loads them while it opens its window.
namespace fonts {
inline constexpr runtime::TextFont IntroLetter{120, true};
inline constexpr runtime::TextFont IntroTitle{84, true};
// The tagline and the edition label.
inline constexpr runtime::TextFont IntroLine{30, false};
inline constexpr runtime::TextFont RewardOffer{30, true};
inline constexpr runtime::TextFont RewardWon{28, true};
} // namespace fonts
runtime::OpeningFonts openingFonts();

// What the artwork reads when a piece shows rather than when it is built: the capo badge
// of a new neck reads the capo fret, a new neck or strip the hand it is drawn for, a help
// pop-up the interface language. The referenced values outlive the artwork.
struct ShownValues {
    const std::string& lang;
    const int& capoNum;
    const int& leftHanded;
};

// Builds every named control of the app on the stage, and registers every named asset
// (necks, open-string strips) in the library. Each builder owns one screen's artwork.
void build(runtime::Stage& stage, runtime::AssetLibrary& library, ShownValues shown);

// The parts, in the order build() runs them (later parts draw above earlier ones).
void buildIntro(runtime::Node& screens);
void buildHome(runtime::Node& screens);
void buildTuningMenus(runtime::Node& screens);
void buildAbout(runtime::Node& screens);
void buildHelpScreens(runtime::Node& screens);
void buildFretboardScreens(runtime::Node& screens);
// Persistent controls: panes, menu and back buttons, status panel, house ads.
void buildShellOverlay(runtime::Node& overlay, const runtime::AssetLibrary& library);
void buildFretboardTops(runtime::Node& overlay);
// The necks read the capo fret and the hand, the strips the language and the hand, when
// they are loaded.
void registerFretboardAssets(runtime::AssetLibrary& library, ShownValues shown);
// The help pop-ups, into the fretboard top layers that buildFretboardTops made.
void buildHelpPopups(runtime::Node& overlay, const std::string& lang);

} // namespace plectaro::artwork
