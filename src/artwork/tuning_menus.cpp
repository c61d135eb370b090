#include "artwork/artwork.hpp"
#include "artwork/caption_fit.hpp"
#include "artwork/look_kit.hpp"
#include "artwork/text_fit.hpp"
#include "model/language.hpp"

#include <array>

namespace plectaro::artwork {

namespace {

// English first, then the variant languages in the order of kVariantLanguages.
inline constexpr std::size_t kCaptionLanguages = 1 + kVariantLanguages.size();
using Captions = std::array<std::string_view, kCaptionLanguages>;

struct TuningArt {
    int page;
    std::string_view button;
    std::string_view notes; // the open strings, low to high, in every language
    bool capo;
    // en, then de es fr hi it ja nl pl pt ru zh
    Captions names;
};

// The word on the capo families' badge, in the same order.
constexpr Captions kCapoWord{"capo",       "Kapodaster", "cejilla",   "capodastre",
                             "कैपो",        "capotasto",  "カポ",      "capo",
                             "kapodaster", "capotraste", "каподастр", "变调夹"};

// clang-format off
constexpr std::array<TuningArt, 15> kTuningArt{{
    {1, "GuitarElectric", "EADGBE", false,
     {"Standard", "Standard", "Estándar", "Standard", "मानक", "Standard", "標準",
      "Standaard", "Standardowy", "Padrão", "Стандарт", "标准"}},
    {1, "GuitarElectricOpenD", "DADF#AD", false,
     {"Open D", "Offenes D", "Re abierta", "Ré ouvert", "ओपन D", "Re aperta", "オープンD",
      "Open D", "Otwarty D", "Ré aberta", "Открытый D", "开放D"}},
    {1, "GuitarElectricOpenG", "DGDGBD", false,
     {"Open G", "Offenes G", "Sol abierta", "Sol ouvert", "ओपन G", "Sol aperta", "オープンG",
      "Open G", "Otwarty G", "Sol aberta", "Открытый G", "开放G"}},
    {1, "GuitarElectricBEBEBE", "BEBEBE", true,
     {"Modal", "Modal", "Modal", "Modal", "मोडल", "Modale", "モーダル",
      "Modaal", "Modalny", "Modal", "Модальный", "调式"}},
    {1, "GuitarElectricCGCFCE", "CGCFCE", true,
     {"Alternate C", "Alternatives C", "Do alternativa", "Do alterné", "वैकल्पिक C",
      "Do alternativa", "オルタネートC", "Alternatief C", "Alternatywny C", "Dó alternativa",
      "Альтернативный C", "替代C"}},
    {1, "GuitarElectricOPENC6", "CACGCE", false,
     {"Open C6", "Offenes C6", "Do6 abierta", "Do6 ouvert", "ओपन C6", "Do6 aperta",
      "オープンC6", "Open C6", "Otwarty C6", "Dó6 aberta", "Открытый C6", "开放C6"}},
    {1, "GuitarAcousticOPENA", "EAEAC#E", false,
     {"Open A", "Offenes A", "La abierta", "La ouvert", "ओपन A", "La aperta", "オープンA",
      "Open A", "Otwarty A", "Lá aberta", "Открытый A", "开放A"}},
    {1, "GuitarElectricOpenE", "EBEG#BE", false,
     {"Open E", "Offenes E", "Mi abierta", "Mi ouvert", "ओपन E", "Mi aperta", "オープンE",
      "Open E", "Otwarty E", "Mi aberta", "Открытый E", "开放E"}},
    {2, "GuitarElectricDropD", "DADGBE", false,
     {"Drop D", "Drop D", "Drop D", "Drop D", "ड्रॉप D", "Drop D", "ドロップD",
      "Drop D", "Drop D", "Drop D", "Drop D", "降D"}},
    {2, "GuitarElectricDODropD", "DADGBD", false,
     {"Double Drop D", "Doppel-Drop-D", "Doble Drop D", "Double Drop D", "डबल ड्रॉप D",
      "Doppio Drop D", "ダブルドロップD", "Dubbel Drop D", "Podwójny Drop D", "Drop D duplo",
      "Двойной Drop D", "双降D"}},
    {2, "GuitarElectricDADDAD", "DADDAD", true,
     {"Power Chords D5", "Powerchords D5", "Acordes de quinta D5", "Accords de puissance D5",
      "पावर कॉर्ड D5", "Power chord D5", "パワーコードD5", "Powerakkoorden D5",
      "Power chordy D5", "Acordes de quinta D5", "Пауэр-аккорды D5", "强力和弦D5"}},
    {2, "GuitarElectricDADGAD", "DADGAD", false,
     {"Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4",
      "Dsus4", "Dsus4", "Dsus4", "Dsus4", "Dsus4"}},
    {2, "GuitarElectricGGDGAD", "GGDGAD", true,
     {"Low G", "Tiefes G", "Sol grave", "Sol grave", "लो G", "Sol basso", "ローG",
      "Lage G", "Niski G", "Sol grave", "Низкий G", "低音G"}},
    {2, "GuitarElectricGGDGBD", "GGDGBD", false,
     {"Alternate Open G", "Alternatives offenes G", "Sol abierta alternativa",
      "Sol ouvert alterné", "वैकल्पिक ओपन G", "Sol aperta alternativa",
      "オルタネート・オープンG", "Alternatief open G", "Alternatywny otwarty G",
      "Sol aberta alternativa", "Альтернативный открытый G", "替代开放G"}},
    {2, "GuitarElectricBBDGBE", "BBDGBE", true,
     {"Low B", "Tiefes H", "Si grave", "Si grave", "लो B", "Si basso", "ローB",
      "Lage B", "Niski H", "Si grave", "Низкий B", "低音B"}},
}};
// clang-format on

constexpr double kButtonX = 40;
constexpr double kButtonWidth = 560;
constexpr double kButtonHeight = 104;
constexpr double kNameWidth = 344;
constexpr double kNameSize = 30;
constexpr double kFirstButtonY = 112;
// Eight buttons fit between the header and the menu and back buttons on page 1, seven on
// page 2, which spreads them a little more.
constexpr double kPage1Pitch = 115;
constexpr double kPage2Pitch = 128;
// A strip down each side stays free, so a swipe can start beside the buttons.

LookPtr tuningButtonLook(const TuningArt& art, std::string_view name, std::string_view capoWord) {
    const double w = kButtonWidth;
    const double h = kButtonHeight;
    // The name takes the face's height beside the notes, less the capo badge when it has one.
    const double nameY = art.capo ? 8 : 14;
    const double nameH = art.capo ? 56 : 76;
    const FittedCaption fitted = fitCaption(name, kNameWidth, nameH, kNameSize);
    runtime::Look look;
    look.width = w;
    look.height = h;
    look.shapes = {
        outlined(gradientRect(0, 0, w, h, palette::NightLight, palette::Night, 22), palette::Brass,
                 2),
        rect(16, 20, 168, 64, palette::Brass, 14),
        text(16, 20, 168, 64, art.notes, fittedFontSize(art.notes, 150, 26), palette::Ink, true),
        text(200, nameY, kNameWidth, nameH, fitted.text, fitted.fontSize, palette::Cream, true),
    };
    if (art.capo) {
        // Under the name, centred with it.
        constexpr double badgeWidth = 170;
        constexpr double badgeX = 200 + (344 - badgeWidth) / 2;
        look.shapes.push_back(rect(badgeX, 66, badgeWidth, 28, palette::Coral, 14));
        std::string badge = "+ " + std::string(capoWord);
        look.shapes.push_back(text(badgeX, 66, badgeWidth, 28, badge,
                                   fittedFontSize(badge, badgeWidth - 20, 18), palette::Cream,
                                   true));
    }
    return std::make_shared<runtime::Look>(std::move(look));
}

runtime::Node& addTuningButton(runtime::Node& layer, std::string name, double y, LookPtr look) {
    auto& button = addControl(layer, std::move(name), kButtonX, y, kButtonWidth, kButtonHeight,
                              std::move(look));
    button.buttonMode = true;
    return button;
}

// The header names no words, so it needs no copies per language: six strings and the page.
LookPtr headerLook(int page) {
    runtime::Look look;
    look.width = 600;
    look.height = 96;
    look.shapes = {
        outlined(gradientRect(0, 0, 600, 96, palette::BrassLight, palette::Brass, 18),
                 palette::Cream, 2),
        text(150, 0, 300, 96, "Plectaro", 40, palette::Ink, true),
    };
    for (int string = 0; string < 6; ++string) {
        double x = 44 + string * 12;
        look.shapes.push_back(line(x, 24, x, 72, palette::Ink, 1.5 + (5 - string) * 0.5));
    }
    for (int dot = 1; dot <= 2; ++dot) {
        std::uint32_t colour = dot == page ? palette::Ink : palette::Cream;
        look.shapes.push_back(
            outlined(ellipse(494 + (dot - 1) * 36, 38, 20, 20, colour), palette::Ink, 2));
    }
    return std::make_shared<runtime::Look>(std::move(look));
}

void buildPage(runtime::Node& screens, std::string_view layerName, int page) {
    auto& layer = screens.add<runtime::Node>(std::string(layerName));
    addBackdrop(
        layer, "menuBackdrop" + std::to_string(page),
        makeLook(640, 1136, {gradientRect(0, 0, 640, 1136, palette::NightLight, palette::Night)}));
    addPicture(layer, "menuHeader" + std::to_string(page), 20, 0, 600, 96, headerLook(page));
    double pitch = page == 1 ? kPage1Pitch : kPage2Pitch;
    int row = 0;
    for (const TuningArt& art : kTuningArt) {
        if (art.page != page) {
            continue;
        }
        double y = kFirstButtonY + row++ * pitch;
        bool underscore = findVariantControl(art.button)->underscore;
        addTuningButton(layer, std::string(art.button), y,
                        tuningButtonLook(art, art.names[0], kCapoWord[0]));
        for (std::size_t i = 0; i < kVariantLanguages.size(); ++i) {
            auto& variant =
                addTuningButton(layer, variantName(art.button, kVariantLanguages[i], underscore), y,
                                tuningButtonLook(art, art.names[i + 1], kCapoWord[i + 1]));
            variant.visible = false;
        }
    }
}

} // namespace

void buildTuningMenus(runtime::Node& screens) {
    buildPage(screens, layers::Menu1, 1);
    buildPage(screens, layers::Menu2, 2);
}

} // namespace plectaro::artwork
