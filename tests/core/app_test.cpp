#include "support/headless_app.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace plectaro::testing {
namespace {

// A name the artwork lacks is a programming error that must stop the run, naming what was
// asked for, in every build type; a release build must not go on with a dangling reference.
TEST(AppLookup, AMissingNameFailsLoudlyWithTheName) {
    HeadlessApp h;
    h.startToHome();
    App& app = *h.app;
    struct Case {
        const char* what;
        std::function<void()> lookup;
        std::string named;
    };
    const Case cases[] = {
        {"control", [&] { app.control("menubuttonGG"); }, "menubuttonGG"},
        {"layer", [&] { app.layer("noSuchLayer"); }, "noSuchLayer"},
        {"control on a layer", [&] { app.onLayer("homeLayer", "exitbuton"); }, "exitbuton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.lookup();
            ADD_FAILURE() << "no error for a missing " << c.what;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // Present names still resolve, on the overlay and on a screen layer.
    EXPECT_EQ(app.control("menubuttonG").name, "menubuttonG");
    EXPECT_EQ(app.onLayer("homeLayer", "exitbutton").name, "exitbutton");
}

} // namespace
} // namespace plectaro::testing
