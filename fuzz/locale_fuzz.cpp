// Locale variables and --lang values: a tag that is accepted is the value's own beginning
// and made only of letters, digits, "_" and "-".
#include "platform/desktop/device_profile.hpp"

#include <cstdint>
#include <string>

using namespace plectaro::desktop;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    if (const auto tag = languageTag(value)) {
        if (tag->empty() || value.compare(0, tag->size(), *tag) != 0) {
            __builtin_trap();
        }
        for (char c : *tag) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (!plain) {
                __builtin_trap();
            }
        }
    }
    const std::string language = systemLanguage({value, value, value});
    if (language != "en" && !languageTag(language)) {
        __builtin_trap();
    }
    (void)languageFromLocale(value);
    (void)parsePixelSize(value);
    return 0;
}
