/*
 * For each of three screen sizes a new headless app is started to home, and the header bars of
 * five layers are compared with the bar that home shows. Position and size come from the home bar,
 * while the fill colours come from the first menu's header. The rows of kHeaders drive the inner
 * loop, so another screen under the same bar needs only another row.
 */
#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

using testing::HeadlessApp;

struct Header {
    const char* layer;
    const char* name;
};
constexpr Header kHeaders[] = {{"menu1Layer", "menuHeader1"},
                               {"menu2Layer", "menuHeader2"},
                               {"aboutLayer", "aboutHeader"},
                               {"help1Layer", "help1Header"},
                               {"help2Layer", "help2Header"}};

// Menus, about and help all open under the same gold bar, standing where the home
// screen's top bar stands on that screen shape, so help reads as part of the app.
TEST(ScreenHeaders, MenusAboutAndHelpShareTheGoldHeaderOfHome) {
    struct Shape {
        int resX, resY;
    };
    for (const Shape& shape : {Shape{640, 1136}, Shape{1125, 2436}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(shape.resX) + "x" + std::to_string(shape.resY));
        HeadlessApp h;
        h.fakes.device.given.resX = shape.resX;
        h.fakes.device.given.resY = shape.resY;
        h.startToHome();
        const runtime::Node& top = h.control("GOLDBARmenu");
        // The reference colours are read once from menuHeader1, so the other four rows are the
        // ones held to them.
        const runtime::Shape& brass =
            h.app->onLayer("menu1Layer", "menuHeader1").currentLook()->shapes.front();
        for (const Header& header : kHeaders) {
            SCOPED_TRACE(header.name);
            const runtime::Node& bar = h.app->onLayer(header.layer, header.name);
            EXPECT_TRUE(bar.visible);
            EXPECT_DOUBLE_EQ(bar.x, top.x);
            EXPECT_DOUBLE_EQ(bar.y, top.y);
            EXPECT_DOUBLE_EQ(bar.width, top.width);
            EXPECT_DOUBLE_EQ(bar.height, top.height);
            // Only the first shape of the look is compared, and front() needs the look to have at
            // least one.
            const runtime::Shape& face = bar.currentLook()->shapes.front();
            EXPECT_EQ(face.fill.color.rgb, brass.fill.color.rgb);
            EXPECT_EQ(face.fill.to.rgb, brass.fill.to.rgb);
            EXPECT_TRUE(face.fill.gradient);
        }
    }
}

} // namespace
} // namespace plectaro
