#pragma once

#include "platform/runtime/node.hpp"
#include "platform/runtime/stage.hpp"
#include "platform/runtime/text_field.hpp"

#include <string_view>

namespace plectaro::simulated::creatives {

// The layer above everything the app draws, where the simulated network's creatives go.
inline constexpr char kLayerName[] = "testAdLayer";
runtime::Node& adLayer(runtime::Stage& stage);

// Each creative is built hidden; every one carries a "TEST AD" mark.
runtime::Node& banner(runtime::Node& layer, std::string_view name, double y);
runtime::Node& interstitial(runtime::Node& layer, std::string_view name,
                            std::string_view closeName);
// The video panel; its countdown text is the child named countdownName.
runtime::Node& rewardedVideo(runtime::Node& layer, std::string_view name,
                             std::string_view closeName, std::string_view countdownName);
// A plain system-style dialog with one button.
runtime::Node& dialog(runtime::Node& layer, std::string_view name, std::string_view title,
                      std::string_view message, std::string_view buttonName,
                      std::string_view buttonCaption);

} // namespace plectaro::simulated::creatives
