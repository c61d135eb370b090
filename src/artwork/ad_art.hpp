#pragma once

#include "artwork/look_kit.hpp"
#include "platform/runtime/node.hpp"

namespace plectaro::artwork {

// Picture n of the house interstitial and of the house banner: each advertises the app of
// the promotion slot that pick n leads to (banner picture 7 the fifth slot's app again;
// interstitial pictures 7 to 12 are never shown and carry the maker's name only).
LookPtr houseInterstitialLook(int picture);
LookPtr houseBannerLook(int picture);

// The offer of ad-free minutes with its accept and refuse buttons, and the notice that
// announces them with its close button; both above every screen, hidden.
void buildRewardPanels(runtime::Node& overlay);

// The gold coin that marks the ad-free edition.
runtime::Node& addGoldCoin(runtime::Node& parent, const char* name, double x, double y);
// Where both coins sit: the top right corner, at the end of the screens' top bars and clear
// of the neck and the fretboard's readouts. The two coincide so that home shows one coin.
inline constexpr double kCoinX = 578;
inline constexpr double kCoinY = 4;

} // namespace plectaro::artwork
