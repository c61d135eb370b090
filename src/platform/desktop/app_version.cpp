/*
 * Hands out the version string the build defines and joins it to the app name for printing.
 */
#include "platform/desktop/app_version.hpp"

#ifndef PLECTARO_VERSION
#error "the build passes the project version as PLECTARO_VERSION"
#endif

namespace plectaro::desktop {

std::string_view appVersion() {
    return PLECTARO_VERSION;
}

std::string versionText() {
    return std::string(kAppName) + " " + std::string(appVersion());
}

} // namespace plectaro::desktop
