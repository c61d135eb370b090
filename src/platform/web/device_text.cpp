#include "platform/web/device_text.hpp"

#include <algorithm>

namespace plectaro::web {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string languageFromTag(const std::string& tag) {
    // "pt-BR" names the language pt_BR; a script subtag ("zh-Hant-TW") is kept as it is.
    std::string code = tag;
    std::replace(code.begin(), code.end(), '-', '_');
    const bool plain =
        code.size() >= 2 &&
        std::all_of(code.begin(), code.end(),
                    [](char c) { return isLetter(c) || c == '_' || (c >= '0' && c <= '9'); }) &&
        isLetter(code[0]) && isLetter(code[1]);
    return plain ? code : "en";
}

std::string versionTextFor(const std::string& userAgent) {
    // The phone runtimes' version texts start with their platform's three letters; a page
    // says WEB after them. iPadOS asks for desktop pages and says Macintosh, so only an
    // iPhone, iPad or iPod in the user agent makes it iOS.
    for (const char* device : {"iPhone", "iPad", "iPod"}) {
        if (userAgent.find(device) != std::string::npos) {
            return "IOS WEB 1,0,0,1";
        }
    }
    if (userAgent.find("Android") != std::string::npos) {
        return "AND WEB 1,0,0,1";
    }
    return "WEB 1,0,0,1";
}

} // namespace plectaro::web
