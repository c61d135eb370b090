#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/look_kit.hpp"

#include <cmath>
#include <vector>

namespace plectaro::artwork {

namespace {

// The logo: a guitar pick over six strings. A round top, flanks that meet in a rounded tip.
LookPtr logoLook() {
    constexpr double cx = 320;
    constexpr double cy = 350;
    constexpr double r = 140;
    constexpr double pi = 3.14159265358979323846;
    runtime::Look look;
    look.width = 640;
    look.height = 700;
    for (int string = 0; string < 6; ++string) {
        const double x = 250 + string * 28;
        look.shapes.push_back(line(x, 150, x, 640, palette::Cream, 1 + (5 - string) * 0.5));
    }
    std::vector<runtime::Point> pick;
    // Over the top from lower right to lower left (screen y grows downwards).
    for (int step = 0; step <= 24; ++step) {
        const double a = (-30.0 + step * 10.0) * pi / 180;
        pick.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
    }
    // Down the left flank to the tip and up the right one.
    pick.push_back({cx - 30, cy + 190});
    pick.push_back({cx, cy + 205});
    pick.push_back({cx + 30, cy + 190});
    runtime::Shape body = outlined(polygon({}, palette::Brass), palette::Cream, 4);
    body.points = pick;
    look.shapes.push_back(body);
    std::vector<runtime::Point> inner;
    for (const runtime::Point& p : pick) {
        inner.push_back({cx + (p.x - cx) * 0.72, cy + 10 + (p.y - cy) * 0.72});
    }
    runtime::Shape face = polygon({}, palette::BrassLight);
    face.points = inner;
    look.shapes.push_back(face);
    look.shapes.push_back(text(cx - 100, cy - 60, 200, 140, "P", fonts::IntroLetter.size,
                               palette::Night, fonts::IntroLetter.bold));
    return std::make_shared<runtime::Look>(std::move(look));
}

} // namespace

void buildIntro(runtime::Node& screens) {
    auto& layer = screens.add<runtime::Node>(std::string(layers::Intro));
    addBackdrop(
        layer, "introBackdrop",
        makeLook(640, 1136, {gradientRect(0, 0, 640, 1136, palette::NightLight, palette::Night)}));
    addPicture(layer, "introLogo", 0, 0, 640, 700, logoLook());
    addPicture(layer, "introTitle", 0, 700, 640, 150,
               makeLook(640, 150,
                        {text(0, 0, 640, 90, "Plectaro", fonts::IntroTitle.size, palette::Cream,
                              fonts::IntroTitle.bold),
                         text(0, 100, 640, 50, "learn every note of the neck",
                              fonts::IntroLine.size, palette::BrassLight, fonts::IntroLine.bold)}));
    // The edition label ("Ads Version" in the free build) has a layer of its own: only the
    // first part of the intro shows it, not the part the embedded build starts from.
    auto& edition = screens.add<runtime::Node>(std::string(layers::IntroEdition));
    auto& label = addText(edition, controls::intro::FreeOrPaid, 0, 900, 640, 50, "",
                          fonts::IntroLine.size, palette::Grey);
    label.bold = fonts::IntroLine.bold;
}

runtime::OpeningFonts openingFonts() {
    return {.measured = {fonts::RewardOffer, fonts::RewardWon},
            .drawn = {fonts::IntroLetter, fonts::IntroTitle, fonts::IntroLine}};
}

} // namespace plectaro::artwork
