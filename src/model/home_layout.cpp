#include "model/home_layout.hpp"

#include <array>

namespace plectaro {

namespace {

// Rows read as the screen they are for, then what they change.
struct RowBuilder {
    HomeLayoutRow row;

    constexpr RowBuilder bars(double topPercent, double footerPercent) const {
        RowBuilder b = *this;
        b.row.topBarPercent = topPercent;
        b.row.footerPercent = footerPercent;
        return b;
    }
    constexpr RowBuilder topBar(double y, double height) const {
        RowBuilder b = *this;
        b.row.topBarY = y;
        b.row.topBarHeight = height;
        return b;
    }
    constexpr RowBuilder footer(double y) const {
        RowBuilder b = *this;
        b.row.footerY = y;
        return b;
    }
    constexpr RowBuilder buttons(double y) const {
        RowBuilder b = *this;
        b.row.buttonsY = y;
        return b;
    }
    constexpr RowBuilder buttonsAt(double menuX, double backX) const {
        RowBuilder b = *this;
        b.row.menuButtonX = menuX;
        b.row.backButtonX = backX;
        return b;
    }
    constexpr RowBuilder aboutHelp(double y) const {
        RowBuilder b = *this;
        b.row.aboutHelpY = y;
        return b;
    }
    constexpr RowBuilder exit(double y) const {
        RowBuilder b = *this;
        b.row.exitY = y;
        return b;
    }
    constexpr operator HomeLayoutRow() const { return row; }
};

constexpr RowBuilder screen(int resX, int resY) {
    RowBuilder b;
    b.row.resX = resX;
    b.row.resY = resY;
    return b;
}

// The bars are sized to reach across what the screen shows of the stage: about 600 units
// on phones, about 750 on 4:3 tablets, where the show-whole-stage scaling adds bands left
// and right. On phones taller than the stage's 640:1136 it adds bands above and below
// instead (72 units each at 18:9, 90 at 18.5:9, 125 at 19.5:9); those rows move the bars
// and controls out into the bands, keeping clear of the notch and home-indicator strips.
// On the stage's own 640 x 1136 the values are those of the artwork.
// clang-format off
constexpr std::array<HomeLayoutRow, 27> kHomeLayout{
    screen(320, 480).bars(210, 210),
    screen(480, 800).bars(125, 125),
    screen(480, 854).topBar(-1, 98).footer(1040),
    screen(640, 960).bars(102, 102),
    screen(640, 1136).bars(93, 92)
        .topBar(0, 96).footer(1040).buttons(1046).aboutHelp(800).exit(930),
    screen(720, 1280).bars(84, 84).topBar(0, 97),
    screen(750, 1334).bars(80, 80)
        .topBar(0, 97).footer(1040).buttons(1047).aboutHelp(800).exit(930),
    screen(768, 1024).bars(97, 97),
    screen(768, 1280).bars(77, 77),
    screen(800, 1280).bars(79, 79),
    screen(828, 1792).bars(72, 72)
        .topBar(-56, 110).footer(1111).buttons(1135).aboutHelp(862).exit(990),
    screen(1080, 1920).bars(56, 56)
        .topBar(0, 97).footer(1040).buttons(1047).buttonsAt(10, 440).aboutHelp(800).exit(930),
    screen(1080, 2160).bars(56, 56)
        .topBar(-72, 104).footer(1112).buttons(1128).aboutHelp(836).exit(984),
    screen(1080, 2220).bars(56, 56)
        .topBar(-88, 104).footer(1129).buttons(1146).aboutHelp(845).exit(997),
    screen(1125, 2436).bars(51, 51)
        .topBar(-57, 110).footer(1112).buttons(1136).aboutHelp(862).exit(990),
    screen(1200, kAnyHeight).bars(54, 54),
    screen(1242, 2208).bars(49, 49)
        .topBar(0, 97).footer(1040).buttons(1047).aboutHelp(800).exit(930),
    screen(1242, 2688).topBar(-57, 110).footer(1112).buttons(1136).aboutHelp(862).exit(990),
    screen(1440, 2560).bars(42, 42)
        .topBar(0, 97).footer(1040).buttons(1047).aboutHelp(800).exit(930),
    screen(1440, 2880).bars(42, 42)
        .topBar(-72, 104).footer(1112).buttons(1128).aboutHelp(836).exit(984),
    screen(1440, 2960).bars(42, 42)
        .topBar(-88, 104).footer(1129).buttons(1146).aboutHelp(845).exit(997),
    screen(1440, 3120).bars(42, 42)
        .topBar(-85, 110).footer(1145).buttons(1169).aboutHelp(862).exit(1000),
    screen(1536, kAnyHeight).bars(49, 49).topBar(10, 96).buttonsAt(-60, 510),
    screen(1600, 2560).bars(39, 39),
    screen(1668, 2224).bars(45, 45).topBar(10, 96).footer(1040).aboutHelp(810).exit(940),
    screen(1800, 2560).bars(39, 39),
    screen(2048, 2732).bars(36.5, 36.5),
};
// clang-format on

} // namespace

const HomeLayoutRow* homeLayoutFor(int resX, int resY) {
    for (const HomeLayoutRow& row : kHomeLayout) {
        if (row.resX == resX && (row.resY == kAnyHeight || row.resY == resY)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace plectaro
