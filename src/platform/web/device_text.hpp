#pragma once

#include <string>

namespace plectaro::web {

// The device's language as the app writes it ("pt_BR") from a browser language tag
// ("pt-BR"); "en" for an empty or malformed tag.
std::string languageFromTag(const std::string& tag);
// The runtime's version text: it names the platform, and iOS exactly when the user agent
// is an iOS one.
std::string versionTextFor(const std::string& userAgent);

} // namespace plectaro::web
