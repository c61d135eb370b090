#include "support/headless_app.hpp"

#include "model/screen_positions.hpp"
#include "support/touch.hpp"

#include <gtest/gtest.h>

namespace plectaro::testing {

HeadlessApp::HeadlessApp() : settings(BuildSettings::fromBuild()), runtime(kPositionCount, 7) {
    settings.INDEPENDANT = 1;
    settings.FREE = 1;
    settings.TEST_ADS = 1;
}

void HeadlessApp::start() {
    // The runtime keeps the app's routines and listeners; a second app on it would leave
    // them pointing into the first.
    ASSERT_FALSE(app) << "start() runs once per HeadlessApp";
    app = std::make_unique<PlectaroApp>(runtime, fakes.platform(hosted), settings);
    app->start();
}

void HeadlessApp::startToHome() {
    start();
    for (int frames = 0; frames < 200 && position() != 53; ++frames) {
        runtime.frame();
    }
    ASSERT_EQ(position(), 53) << "the intro did not reach the home screen";
}

void HeadlessApp::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime.advance(runtime::Runtime::FrameMs);
    }
}

void HeadlessApp::expectReachable(runtime::Node& node) {
    runtime::Point p = touch::centreOf(node);
    const runtime::StageRect& seen = stage().visibleArea();
    EXPECT_TRUE(p.x >= seen.x && p.x < seen.right() && p.y >= seen.y && p.y < seen.bottom())
        << node.name << " has its centre off the screen";
    runtime::Node* hit = stage().hitTest(p.x, p.y);
    EXPECT_EQ(hit, &node) << node.name << " is not what a finger reaches: "
                          << (hit != nullptr ? hit->name : std::string("nothing"));
}

void HeadlessApp::press(runtime::Node& node) {
    expectReachable(node);
    touch::press(stage(), node);
}

void HeadlessApp::release(runtime::Node& node) {
    touch::release(stage(), node);
}

void HeadlessApp::tap(runtime::Node& node) {
    expectReachable(node);
    touch::tap(stage(), node);
}

void HeadlessApp::press(std::string_view name) {
    press(control(name));
}

void HeadlessApp::tap(std::string_view name) {
    tap(control(name));
}

} // namespace plectaro::testing
