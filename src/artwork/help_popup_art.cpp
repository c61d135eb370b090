#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/look_kit.hpp"
#include "artwork/text_wrap.hpp"
#include "model/fretboard_captions.hpp"
#include "model/fretboard_help_texts.hpp"
#include "model/language.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace plectaro::artwork {

namespace {

using runtime::Clip;
using runtime::Node;

// The pop-up's timeline: closed at 1; "HELPOVER" opens it (the content shows, frame 10
// picks the language) and holds it open at 20; "HELPOUT" folds it away, closed again at
// 40. The timeline's last frame is a stop too, so nothing ever wraps round to opening.
namespace frames {
constexpr int kCount = 50;
constexpr int kClosed = 1;
constexpr int kOpening = 2;
constexpr int kLanguage = 10;
constexpr int kOpen = 20;
constexpr int kClosing = 21;
constexpr int kFolded = 40;
constexpr int kLast = 50;
} // namespace frames

constexpr const char* kContentHolder = "helpContent";

struct PopupArt {
    std::string_view name;
    std::string_view english;
    bool underscore; // "helpfretboardScreen_OPEN_JA" but "helpfretboardScreenTransJA"
    const HelpTexts& texts;
};

const PopupArt kPopups[] = {
    {controls::help::helpPopFretsButt_G, controls::help::helpfretboardScreenTrans, false,
     kStandardTuningHelp},
    {controls::help::helpPopFretsButt_GO, controls::help::helpfretboardScreen_OPEN, true,
     kOpenTuningHelp},
};

// The closed pop-up is just its "?" button beside the readouts, clear of both panes; the
// open panel spreads over the neck, but only while a finger holds the button. Open, it
// hides the readout column whole, from the tuning's name down to the remark, so that no
// word or unit shows a fragment beside it.
constexpr double kButtonX = 576;
constexpr double kButtonY = 466;
constexpr double kButtonSize = 52;
constexpr double kPanelLeft = 6;
constexpr double kPanelTop = 96;
constexpr double kPanelX = kPanelLeft - kButtonX;
constexpr double kPanelY = kPanelTop - kButtonY;
constexpr double kPanelW = 640 - 2 * kPanelLeft;
constexpr double kPanelH = 432;
constexpr double kTextSize = 22;
constexpr double kTextMargin = 24;

std::string variantName(std::string_view english, bool underscore, std::string_view lang) {
    std::string name(english);
    if (underscore) {
        name += '_';
    }
    for (char c : lang) {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

bool hasVariant(std::string_view lang) {
    return std::find(kVariantLanguages.begin(), kVariantLanguages.end(), lang) !=
           kVariantLanguages.end();
}

LookPtr panelLook(const std::string& helpText) {
    return makeLook(
        kPanelW, kPanelH,
        {outlined(rect(0, 0, kPanelW, kPanelH, palette::Cream, 18), palette::Brass, 3),
         text(kTextMargin, kTextMargin, kPanelW - 2 * kTextMargin, kPanelH - 2 * kTextMargin,
              wrapText(helpText, kPanelW - 2 * kTextMargin, kTextSize), kTextSize, palette::Ink)});
}

void addContent(Node& holder, std::string name, const std::string& helpText, bool shown) {
    auto& content = holder.add<Node>(std::move(name));
    content.x = kPanelX;
    content.y = kPanelY;
    content.width = kPanelW;
    content.height = kPanelH;
    content.look = panelLook(helpText);
    // The panel is still on show while it folds away; touches go through it to the neck.
    content.mouseEnabled = false;
    content.visible = shown;
}

void showLanguage(Clip& popup, const PopupArt& art, std::string_view lang) {
    Node* holder = popup.child(kContentHolder);
    const std::string wanted =
        hasVariant(lang) ? variantName(art.english, art.underscore, lang) : std::string();
    bool variantShown = false;
    for (const auto& content : holder->children()) {
        if (content->name != art.english) {
            content->visible = content->name == wanted;
            variantShown = variantShown || content->visible;
        }
    }
    holder->child(art.english)->visible = !variantShown;
}

void buildPopup(Node& topLayer, const PopupArt& art, const std::string& lang, LookPtr closed,
                LookPtr open) {
    auto& popup = topLayer.add<Clip>(std::string(art.name), frames::kCount);
    popup.x = kButtonX;
    popup.y = kButtonY;
    popup.width = kButtonSize;
    popup.height = kButtonSize;
    popup.mouseChildren = false;
    popup.buttonMode = true;
    popup.look = std::move(closed);
    popup.setFrameLook(frames::kOpening, frames::kOpen, std::move(open));
    popup.addLabel("HELPOVER", frames::kOpening);
    popup.addLabel("HELPOUT", frames::kClosing);
    for (int stop : {frames::kClosed, frames::kOpen, frames::kFolded, frames::kLast}) {
        popup.stopAt(stop);
    }
    auto& holder = popup.add<Node>(kContentHolder);
    holder.visible = false;
    for (const HelpText& help : art.texts) {
        const bool english = help.lang == kEnglish;
        addContent(holder,
                   english ? std::string(art.english)
                           : variantName(art.english, art.underscore, help.lang),
                   withModeNames(help.text, help.lang), english);
    }
    auto showContent = [](bool shown) {
        return [shown](Clip& c) { c.child(kContentHolder)->visible = shown; };
    };
    popup.addFrameAction(frames::kClosed, showContent(false));
    popup.addFrameAction(frames::kOpening, showContent(true));
    popup.addFrameAction(frames::kFolded, showContent(false));
    popup.addFrameAction(frames::kLanguage, [&art, &lang](Clip& c) { showLanguage(c, art, lang); });
}

} // namespace

void buildHelpPopups(runtime::Node& overlay, const std::string& lang) {
    const LookPtr closed = makeLook(
        kButtonSize, kButtonSize,
        {outlined(ellipse(0, 0, kButtonSize, kButtonSize, palette::Brass), palette::Cream, 2),
         text(0, 0, kButtonSize, kButtonSize, "?", 32, palette::Ink, true)});
    const LookPtr open = makeLook(
        kButtonSize, kButtonSize,
        {outlined(ellipse(0, 0, kButtonSize, kButtonSize, palette::BrassLight), palette::Cream, 3),
         text(0, 0, kButtonSize, kButtonSize, "?", 32, palette::Night, true)});
    for (std::string_view layerName : {layers::ElectricTop, layers::AcousticTop}) {
        Node* topLayer = overlay.child(layerName);
        for (const PopupArt& art : kPopups) {
            buildPopup(*topLayer, art, lang, closed, open);
        }
        // Standard tuning's until the first fretboard entry chooses.
        topLayer->child(kPopups[1].name)->visible = false;
    }
}

} // namespace plectaro::artwork
