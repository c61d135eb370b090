#include "app/screens_ahead.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "core/app.hpp"
#include "guitars/tuning_menus.hpp"
#include "model/fretboard_captions.hpp"
#include "model/screen_positions.hpp"
#include "screens/about_screen.hpp"
#include "screens/home_screen.hpp"
#include "screens/navigation.hpp"
#include "services/status_panel.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace plectaro {

namespace {

struct AheadRow {
    int from;
    std::array<int, 3> to; // 0 ends a shorter list
};

// Every tuning on either menu page opens the acoustic neck; a fretboard's likeliest next
// step is the other guitar, then back to the tunings. The intro ends on the home screen.
// clang-format off
constexpr std::array<AheadRow, 10> kAhead{{
    {1,                      {kHomePosition, 0, 0}},
    {kEmbeddedIntroPosition, {kHomePosition, 0, 0}},
    {kHomePosition,          {kMenu1Position, kAboutPosition, kHelp1Position}},
    {kMenu1Position,         {kAcousticPosition, kMenu2Position, kHomePosition}},
    {kMenu2Position,         {kAcousticPosition, kMenu1Position, kHomePosition}},
    {kAboutPosition,         {kHomePosition, kMenu1Position, 0}},
    {kHelp1Position,         {kHelp2Position, kHomePosition, 0}},
    {kHelp2Position,         {kHelp1Position, kHomePosition, 0}},
    {kAcousticPosition,      {kElectricPosition, kMenu1Position, 0}},
    {kElectricPosition,      {kAcousticPosition, kMenu1Position, 0}},
}};
// clang-format on

// The shell's menu and back buttons, which every page but home and the fretboards shows.
constexpr std::array<std::string_view, 2> kPageButtons{controls::shell::menubuttonG,
                                                       controls::shell::backButtonNew};
constexpr std::array<int, 5> kPagesWithButtons{kMenu1Position, kMenu2Position, kAboutPosition,
                                               kHelp1Position, kHelp2Position};
// The neck and open-string panes, which only the fretboards show.
constexpr std::array<std::string_view, 2> kPanes{controls::shell::FRETBOARDSCROLLER_G,
                                                 controls::shell::TUNERSCROLLER_G};

// Steps on which the house banner's picture is drawn anew (from 0: from anywhere): the
// entries of menu 1, about and help 1, and a tuning chosen on either menu page, whose ad
// decision on the way to the neck draws it. The banner shows only in the free edition.
struct BannerDraw {
    int from;
    int to;
};
constexpr std::array<BannerDraw, 5> kHouseBannerDrawnOnTheWay{{
    {0, kMenu1Position},
    {0, kAboutPosition},
    {0, kHelp1Position},
    {kMenu1Position, kAcousticPosition},
    {kMenu2Position, kAcousticPosition},
}};

bool houseBannerDrawnOnTheWay(int from, int to) {
    return std::any_of(kHouseBannerDrawnOnTheWay.begin(), kHouseBannerDrawnOnTheWay.end(),
                       [&](const BannerDraw& draw) {
                           return (draw.from == 0 || draw.from == from) && draw.to == to;
                       });
}

services::ScreenAhead screenAhead(int position) {
    services::ScreenAhead screen{position, {}, {}};
    for (int page : kPagesWithButtons) {
        if (page == position) {
            screen.shows.assign(kPageButtons.begin(), kPageButtons.end());
        }
    }
    if (position == kAcousticPosition || position == kElectricPosition) {
        screen.shows.assign(kPanes.begin(), kPanes.end());
    }
    return screen;
}

} // namespace

std::vector<services::ScreenAhead> screensAheadOf(int position) {
    std::vector<services::ScreenAhead> ahead;
    for (const AheadRow& row : kAhead) {
        if (row.from != position) {
            continue;
        }
        for (int to : row.to) {
            if (to != 0) {
                ahead.push_back(screenAhead(to));
            }
        }
    }
    return ahead;
}

void announceScreensAhead(App& app) {
    if (app.platform.display == nullptr) {
        return;
    }
    std::vector<services::ScreenAhead> ahead = screensAheadOf(app.sequence().current());
    // A menu page shows its buttons in the language's variants only once entered; settled
    // now, the hidden page holds what its first frame will show.
    for (services::ScreenAhead& screen : ahead) {
        if (screen.position == kMenu1Position || screen.position == kMenu2Position) {
            app.menus->showVariants(screen.position == kMenu1Position ? 1 : 2);
        }
        // So does a fretboard its captions in the interface language (entering it gives
        // them again, the same).
        if (screen.position == kAcousticPosition || screen.position == kElectricPosition) {
            artwork::applyFretboardCaptions(app.layer(screen.position == kAcousticPosition
                                                          ? artwork::layers::Acoustic
                                                          : artwork::layers::Electric),
                                            app.state.lang);
        }
        // The home screen its captions' pictures (Hindi's).
        if (screen.position == kHomePosition) {
            app.home->showCaptionPictures();
        }
        // The about screen its credits, the device's facts and the upgrade panel, and over
        // it the status texts and a heart.
        if (screen.position == kAboutPosition) {
            app.about->fillScreen();
            for (std::string& name : app.status->shownOnAbout()) {
                screen.shows.push_back(std::move(name));
            }
        }
        // And a help page its text.
        if (screen.position == kHelp1Position || screen.position == kHelp2Position) {
            app.navigation->showHelpTextOf(screen.position);
        }
        if (app.state.FREE == 1 &&
            houseBannerDrawnOnTheWay(app.sequence().current(), screen.position)) {
            screen.showsAnyPictureOf.emplace_back(controls::shell::houseBanners);
        }
    }
    app.platform.display->screensAhead(ahead);
}

} // namespace plectaro
