#pragma once

#include <string>

namespace plectaro::services {

// What the platform tells about the device at start-up.
struct DeviceFacts {
    std::string languageCode = "en"; // the system's language code, e.g. "pt_BR"
    std::string os;                  // operating system name and version
    std::string cpu;                 // processor architecture
    std::string versionS;            // the runtime's version text; contains "IOS" on iOS
    int resX = 640;                  // screen width in physical pixels
    int resY = 1136;                 // screen height in physical pixels
};

class Device {
public:
    virtual ~Device() = default;
    virtual DeviceFacts facts() const = 0;
};

} // namespace plectaro::services
