#pragma once

#include "core/app.hpp"

#include <memory>

namespace plectaro {

// The composition root: the App with every subsystem built, owned and wired into its
// pointers. start() lays out the artwork, installs the screen map and plays from 1.
class PlectaroApp : public App {
public:
    PlectaroApp(runtime::Runtime& runtime, services::Platform platform, BuildSettings settings);
    ~PlectaroApp();

    void start();
    // What start() and the first frame lay out, for a platform to load while it opens its
    // window, before there is an app.
    static runtime::OpeningFonts openingFonts();

private:
    struct Subsystems;
    std::unique_ptr<Subsystems> owned_;
};

} // namespace plectaro
