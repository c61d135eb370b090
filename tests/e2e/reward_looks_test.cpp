/*
 * Runs the app headless, draws its stage with the desktop renderer into PNG files and measures
 * what share of a control's box has an expected colour. Each test starts the app, hands its stage
 * the renderer's text metrics, steps frames towards position 53 and then walks on by taps. A
 * control's box comes from the stage as it stands when asked for, so a picture has to be measured
 * before the next tap.
 */
#include "platform/desktop/png_probe.hpp"
#include "platform/desktop/renderer.hpp"
#include "services/reward_harness.hpp"

#include <filesystem>
#include <gtest/gtest.h>

// The reward's panels, time text and coins as the desktop draws them, from a headless run
// that the ad network's fakes drive: the desktop has no rewarded video of its own.
namespace plectaro {
namespace {

using namespace testing;

constexpr std::uint32_t kCream = 0xF6EEDC;
constexpr std::uint32_t kGold = 0xD9A441;
constexpr std::uint32_t kInk = 0x1B1B1B;

class Drawn {
public:
    Drawn() {
        renderer_.resize(540, 960);
        dir_ = std::filesystem::path(PLECTARO_E2E_ARTIFACTS) / "reward-looks";
        std::filesystem::create_directories(dir_);
    }
    // The stage gets the address of something inside renderer_, so this object must outlive the
    // app. The tests declare it first, and locals are destroyed in reverse order.
    void attach(HeadlessApp& h) { h.stage().setTextMetrics(&renderer_.textMetrics()); }
    std::string shoot(HeadlessApp& h, const std::string& name) {
        renderer_.invalidate();
        renderer_.render(h.stage());
        const std::string path = (dir_ / (name + ".png")).string();
        // A failed write is recorded and the path still returned: ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(renderer_.writePng(path));
        return path;
    }
    // Corner and size are each cut to whole pixels: edges at 10.6 and 20.4 give x 10 and width 9,
    // not 10.
    desktop::PixelBox box(runtime::Node& node) {
        runtime::Point p = node.stagePosition();
        runtime::Point from = renderer_.letterbox().toPixels(p.x, p.y);
        runtime::Point to = renderer_.letterbox().toPixels(p.x + node.width, p.y + node.height);
        return {static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x - from.x),
                static_cast<int>(to.y - from.y)};
    }

private:
    desktop::Renderer renderer_;
    std::filesystem::path dir_;
};

// An unreadable picture counts as 0, which fails here because each check asks for more than a
// threshold.
double share(const std::string& png, desktop::PixelBox box, std::uint32_t rgb) {
    return desktop::shareOfColour(png, box, rgb, 40).value_or(0);
}

TEST(RewardLooks, PanelsTimeTextAndCoinsShow) {
    Drawn drawn;
    HeadlessApp h;
    h.start();
    drawn.attach(h);
    // The cap of 200 frames keeps a start that never reaches 53 from hanging the test.
    for (int frames = 0; frames < 200 && h.position() != 53; ++frames) {
        h.runtime.frame();
    }
    loadAll(h);
    openMenu(h);
    chooseStandardTuning(h, true);
    ASSERT_TRUE(visible(h, "rewardOffer"));
    const std::string offer = drawn.shoot(h, "offer");
    // Letter strokes fill little of their box, so 0.03 is enough for text, while the filled
    // buttons must reach 0.4.
    EXPECT_GT(share(offer, drawn.box(h.control("rewardOfferText")), kCream), 0.03);
    EXPECT_GT(share(offer, drawn.box(h.control("tickBtnYes")), 0x2E9E4F), 0.4);
    EXPECT_GT(share(offer, drawn.box(h.control("rewardOfferExit")), 0xC0392B), 0.4);

    h.tap("tickBtnYes");
    h.fakes.ads.rewardedVideo->deliverReward();
    h.fakes.ads.rewardedVideo->deliverClosed();
    const std::string won = drawn.shoot(h, "won");
    EXPECT_GT(share(won, drawn.box(h.control("rewardWonNoticeText")), kCream), 0.03);
    EXPECT_GT(share(won, drawn.box(h.control("rewardWonNoticeExitBtn")), 0x2E9E4F), 0.3);

    h.tap("rewardWonNoticeExitBtn");
    // The text asserted below depends on this wait: change one and the other must follow.
    h.advance(1000);
    const std::string neck = drawn.shoot(h, "reward-time-on-the-neck");
    auto& time = dynamic_cast<runtime::TextField&>(h.control("timeIndicator"));
    ASSERT_EQ(time.text(), "Reward Time:- 09 min : 59 sec");
    EXPECT_GT(share(neck, drawn.box(time), kInk), 0.03) << "the time text shows";
    EXPECT_GT(share(neck, drawn.box(h.control("coinPaidOrReward")), kGold), 0.2);

    h.tap("GUITAR_BACK_ACOUSTIC");
    h.tap("menubuttonG");
    const std::string home = drawn.shoot(h, "reward-time-at-home");
    EXPECT_GT(share(home, drawn.box(h.control("coinPaidOrReward2")), kGold), 0.2);
    h.tap("ABOUT");
    // No share is measured in this last picture.
    drawn.shoot(h, "reward-time-about");
}

TEST(AboutLooks, HindiShowsItsCreditsPictureAndUpgradeText) {
    Drawn drawn;
    HeadlessApp h;
    h.fakes.device.given.languageCode = "hi";
    h.start();
    drawn.attach(h);
    for (int frames = 0; frames < 200 && h.position() != 53; ++frames) {
        h.runtime.frame();
    }
    h.tap("aboutTxtHindi");
    ASSERT_EQ(h.position(), 60);
    const std::string about = drawn.shoot(h, "about-hindi");
    EXPECT_GT(share(about, drawn.box(h.control("aboutTransTxtHindi")), kCream), 0.03);
    EXPECT_GT(share(about, drawn.box(h.control("upGradeText")), kCream), 0.05);
}

} // namespace
} // namespace plectaro
