#pragma once

#include <string>
#include <string_view>

namespace plectaro::desktop {

// The name the app goes by on the desktop and in its package.
inline constexpr std::string_view kAppName = "Plectaro";

// The version this build carries: the project's version in CMake, the same as the package's.
std::string_view appVersion();

// What --version prints: "Plectaro 0.1".
std::string versionText();

} // namespace plectaro::desktop
