#include "support/headless_app.hpp"
#include "support/user_gestures.hpp"

#include <gtest/gtest.h>
#include <string>

namespace plectaro {
namespace {

using testing::HeadlessApp;

// The gold bar at the top of a screen: 600 x 96 at (20, 0), drawn in the menu's brass.
const runtime::Node* goldHeaderOf(HeadlessApp& h, std::string_view layer) {
    for (const auto& node : h.app->layer(layer).children()) {
        const bool header = node->x == 20 && node->y == 0 && node->width == 600 &&
                            node->height == 96 && node->visible && node->currentLook() != nullptr;
        if (header) {
            return node.get();
        }
    }
    return nullptr;
}

// Menus, about and help all open under the same gold bar, so help reads as part of the
// app rather than a page of its own.
TEST(ScreenHeaders, MenusAboutAndHelpShareTheGoldHeader) {
    HeadlessApp h;
    h.startToHome();
    const runtime::Node* menu = goldHeaderOf(h, "menu1Layer");
    ASSERT_NE(menu, nullptr);
    const runtime::Shape& brass = menu->currentLook()->shapes.front();
    for (const char* layer : {"menu2Layer", "aboutLayer", "help1Layer", "help2Layer"}) {
        SCOPED_TRACE(layer);
        const runtime::Node* header = goldHeaderOf(h, layer);
        ASSERT_NE(header, nullptr) << "no gold header";
        const runtime::Shape& bar = header->currentLook()->shapes.front();
        EXPECT_EQ(bar.fill.color.rgb, brass.fill.color.rgb);
        EXPECT_EQ(bar.fill.to.rgb, brass.fill.to.rgb);
        EXPECT_TRUE(bar.fill.gradient);
    }
}

} // namespace
} // namespace plectaro
