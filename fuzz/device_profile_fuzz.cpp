// The command line of the desktop app: arguments split at newlines. Whatever comes, the
// parser answers Run, Help or one line of Error, and a run has sane sizes and a tag.
#include "platform/desktop/device_profile.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace plectaro::desktop;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            args.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    }
    const ProfileOutcome out =
        parseDeviceProfile(args, LocaleEnvironment{"", "", text}, HostFacts{"Linux", text, "x"});
    if (out.kind == ProfileOutcome::Kind::Error && out.message.find('\n') != std::string::npos) {
        __builtin_trap(); // an error is one line
    }
    if (out.kind == ProfileOutcome::Kind::Run) {
        const DeviceProfile& p = out.profile;
        if (p.screen.width < 1 || p.screen.height < 1 ||
            (p.window && (p.window->width > 8192 || p.window->height > 8192))) {
            __builtin_trap();
        }
        if (!languageTag(p.languageCode) && p.languageCode != "en") {
            __builtin_trap(); // only tags reach the app
        }
        (void)p.facts();
    }
    return 0;
}
