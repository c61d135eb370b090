#include "artwork/ad_art.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"

#include <array>
#include <string>

namespace plectaro::artwork {

namespace {

// The maker's other apps, one per promotion slot, each with a colour of its own.
struct Promotion {
    const char* app;
    const char* line;
    std::uint32_t face;
    std::uint32_t faceDark;
};
constexpr std::array<Promotion, 6> kPromotions{{
    {"Ukulele Notes", "Every note of the four strings", 0x2A9D8F, 0x1D6E64},
    {"Bass Notes", "Learn the bass neck by ear", 0x6D597A, 0x4A3C53},
    {"Piano Notes", "Eighty-eight keys, one at a time", 0x457B9D, 0x2F566E},
    {"Banjo Notes", "Five strings, open G and more", 0xBC6C25, 0x86491A},
    {"Mandolin Notes", "Tuned in fifths, learned in minutes", 0x588157, 0x3A5A40},
    {"Violin Notes", "Find every note without frets", 0x9D4451, 0x6E2F39},
}};
// Banner picture 7 promotes the fifth slot's app again; pictures 1 to 6 their own slot's.
constexpr std::array<int, 7> kBannerSlots{1, 2, 3, 4, 5, 6, 5};

// A plectrum-shaped badge with the app's initial.
std::vector<runtime::Shape> badge(double x, double y, double size, const Promotion& p) {
    const double w = size;
    const double h = size * 1.1;
    return {
        outlined(
            polygon(
                {{x, y + h * 0.25}, {x + w * 0.5, y}, {x + w, y + h * 0.25}, {x + w * 0.5, y + h}},
                palette::Cream),
            palette::BrassLight, 3),
        text(x, y + h * 0.12, w, h * 0.6, std::string(1, p.app[0]), size * 0.45, p.faceDark, true)};
}

LookPtr withShapes(double w, double h, std::vector<runtime::Shape> shapes) {
    runtime::Look look;
    look.width = w;
    look.height = h;
    look.shapes = std::move(shapes);
    return std::make_shared<runtime::Look>(std::move(look));
}

} // namespace

LookPtr houseInterstitialLook(int picture) {
    constexpr double W = 640;
    constexpr double H = 1136;
    if (picture < 1 || picture > static_cast<int>(kPromotions.size())) {
        return makeLook(W, H,
                        {gradientRect(0, 0, W, H, palette::NightLight, palette::Night),
                         text(0, 500, W, 80, "Orvane Ltd", 48, palette::BrassLight, true)});
    }
    const Promotion& p = kPromotions[static_cast<std::size_t>(picture - 1)];
    std::vector<runtime::Shape> shapes{
        gradientRect(0, 0, W, H, p.face, p.faceDark),
        rect(0, 0, W, 110, palette::Night),
        text(0, 25, W - 100, 60, "Orvane Ltd presents", 28, palette::BrassLight),
    };
    for (runtime::Shape& s : badge(220, 220, 200, p)) {
        shapes.push_back(std::move(s));
    }
    shapes.push_back(text(0, 500, W, 90, p.app, 62, palette::Cream, true));
    shapes.push_back(text(0, 600, W, 50, p.line, 30, palette::Cream));
    shapes.push_back(outlined(rect(150, 760, 340, 90, palette::BrassLight, 45), palette::Cream, 3));
    shapes.push_back(text(150, 760, 340, 90, "Get it free", 34, palette::Ink, true));
    shapes.push_back(text(0, 1000, W, 40, "Touch to visit its store page", 24, palette::Cream));
    return withShapes(W, H, std::move(shapes));
}

LookPtr houseBannerLook(int picture) {
    constexpr double W = 640;
    constexpr double H = 100;
    const int slot = picture >= 1 && picture <= static_cast<int>(kBannerSlots.size())
                         ? kBannerSlots[static_cast<std::size_t>(picture - 1)]
                         : 1;
    const Promotion& p = kPromotions[static_cast<std::size_t>(slot - 1)];
    std::vector<runtime::Shape> shapes{
        outlined(gradientRect(2, 2, W - 4, H - 4, p.face, p.faceDark, 14), palette::BrassLight, 2),
    };
    for (runtime::Shape& s : badge(18, 12, 70, p)) {
        shapes.push_back(std::move(s));
    }
    shapes.push_back(text(100, 10, 340, 46, p.app, 32, palette::Cream, true));
    shapes.push_back(text(100, 54, 340, 36, p.line, 20, palette::Cream));
    shapes.push_back(outlined(rect(462, 26, 160, 48, palette::BrassLight, 24), palette::Cream, 2));
    shapes.push_back(text(462, 26, 160, 48, "Get it", 24, palette::Ink, true));
    return withShapes(W, H, std::move(shapes));
}

void buildRewardPanels(runtime::Node& overlay) {
    constexpr double panelX = 50;
    constexpr double panelY = 330;
    constexpr double panelW = 540;
    constexpr double panelH = 420;
    auto panelLook = [&](std::uint32_t rim) {
        return makeLook(
            panelW, panelH,
            {outlined(gradientRect(0, 0, panelW, panelH, palette::NightLight, palette::Night, 28),
                      rim, 4),
             ellipse(panelW / 2 - 40, -10, 80, 80, palette::Brass),
             text(panelW / 2 - 40, 8, 80, 44, "▶", 30, palette::Ink, true)});
    };
    // The offer: the text, a green tick to accept and a red cross to refuse.
    auto& offer = addPicture(overlay, controls::shell::rewardOffer, panelX, panelY, panelW, panelH,
                             panelLook(palette::BrassLight));
    // The panel takes the touches that miss its buttons, so nothing under it is pressed.
    offer.mouseEnabled = true;
    offer.mouseChildren = true;
    offer.visible = false;
    auto& offerText = addText(offer, controls::shell::rewardOfferText, 30, 80, panelW - 60, 170, "",
                              fonts::RewardOffer.size, palette::Cream);
    offerText.bold = fonts::RewardOffer.bold;
    // The offer's words stand as written in each language; some lines are wider than the panel.
    offerText.setAutoSize(runtime::TextField::AutoSize::Shrink);
    auto& yes =
        addControl(offer, controls::shell::tickBtnYes, 70, 280, 160, 110,
                   makeLook(160, 110,
                            {outlined(rect(0, 0, 160, 110, 0x2E9E4F, 24), palette::Cream, 3),
                             line(42, 58, 70, 84, palette::Cream, 12),
                             line(70, 84, 122, 28, palette::Cream, 12)}));
    yes.buttonMode = true;
    auto& no = addControl(offer, controls::shell::rewardOfferExit, panelW - 230, 280, 160, 110,
                          makeLook(160, 110,
                                   {outlined(rect(0, 0, 160, 110, 0xC0392B, 24), palette::Cream, 3),
                                    line(52, 27, 108, 83, palette::Cream, 12),
                                    line(108, 27, 52, 83, palette::Cream, 12)}));
    no.buttonMode = true;

    // The notice: the won minutes and the green button that starts them.
    auto& won = addPicture(overlay, controls::shell::rewardWonNotice, panelX, panelY, panelW,
                           panelH, panelLook(0x2E9E4F));
    won.mouseEnabled = true;
    won.mouseChildren = true;
    won.visible = false;
    auto& wonText = addText(won, controls::shell::rewardWonNoticeText, 30, 70, panelW - 60, 200, "",
                            fonts::RewardWon.size, palette::Cream);
    wonText.bold = fonts::RewardWon.bold;
    wonText.setAutoSize(runtime::TextField::AutoSize::Shrink);
    auto& start =
        addControl(won, controls::shell::rewardWonNoticeExitBtn, panelW / 2 - 90, 290, 180, 100,
                   makeLook(180, 100,
                            {outlined(rect(0, 0, 180, 100, 0x2E9E4F, 50), palette::Cream, 3),
                             polygon({{72, 26}, {72, 74}, {116, 50}}, palette::Cream)}));
    start.buttonMode = true;
}

runtime::Node& addGoldCoin(runtime::Node& parent, const char* name, double x, double y) {
    constexpr double size = 56;
    auto& coin = addPicture(
        parent, name, x, y, size, size,
        makeLook(size, size,
                 {outlined(ellipse(0, 0, size, size, palette::Brass), 0x5C3D0A, 3),
                  outlined(ellipse(7, 7, size - 14, size - 14, palette::BrassLight), 0xC9952F, 2),
                  text(7, 9, size - 14, size - 18, "P", 26, 0x8A5F12, true)}));
    coin.visible = false;
    return coin;
}

} // namespace plectaro::artwork
