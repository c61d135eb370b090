/*
 * Draws the electric and acoustic fretboard screens and changes their captions with the interface
 * language. buildScreen lays out one layer from a ScreenArt record, so both screens share a layout
 * and differ in colours, names and body art. Captioned looks come from one table per screen,
 * filled for the interface languages on first use: building takes the English look, and
 * applyFretboardCaptions later swaps in another by control name. A control therefore needs the
 * same name in its table entry as on its layer, and the screens must be built before captions can
 * be applied.
 */
#include "artwork/artwork.hpp"
#include "artwork/caption_fit.hpp"
#include "artwork/control_names.hpp"
#include "artwork/fretboard_screen_geometry.hpp"
#include "artwork/look_kit.hpp"
#include "artwork/text_fit.hpp"
#include "model/fretboard_captions.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace plectaro::artwork {

namespace {

using runtime::Node;
using runtime::TextField;
using namespace fretboard_screen;
using Caption = FretboardCaption;

// Everything that differs between the two screens' artwork. The readouts' text colours
// are the entry routine's; the faces here are chosen so that both colour sets read.
struct ScreenArt {
    // Names the layer and also selects the caption table: screenCaptions compares it with the
    // layer name it is given.
    std::string_view layer;
    std::uint32_t backdropTop, backdropBottom;
    std::uint32_t readoutPlate; // behind the letter, solfège and frequency
    // faceOf picks a button's background from the first three; caption colours the words on it,
    // and mark colours the padlock and the line of text that stand without a face.
    std::uint32_t face, onFace, offFace, caption, mark;
    // The switch is named and captioned for the other screen: the electric art holds GOacoustic
    // with Caption::Acoustic.
    std::string_view switchButton;
    Caption switchCaption;
    std::string_view backControl;
    // buildScreen compares this with FOLK to choose the drawing; a different name gets the solid
    // body.
    std::string_view bodyArt;
};

constexpr ScreenArt kElectricArt{.layer = layers::Electric,
                                 .backdropTop = 0x101826,
                                 .backdropBottom = 0x05070C,
                                 .readoutPlate = 0x0A0F18,
                                 .face = palette::NightLight,
                                 .onFace = 0x1F6F66,
                                 .offFace = 0x8C3A2B,
                                 .caption = palette::Cream,
                                 .mark = palette::BrassLight,
                                 .switchButton = controls::fretboard::GOacoustic,
                                 .switchCaption = Caption::Acoustic,
                                 .backControl = controls::fretboard::GUITAR_BACK_ELECTRIC,
                                 .bodyArt = controls::fretboard::SOLIDBODY};

constexpr ScreenArt kAcousticArt{.layer = layers::Acoustic,
                                 .backdropTop = 0xF3E3C3,
                                 .backdropBottom = 0xDDBF8C,
                                 .readoutPlate = 0x3A2414,
                                 .face = 0x7A4A2A,
                                 .onFace = 0x2E7D6E,
                                 .offFace = 0xA4472F,
                                 .caption = palette::Cream,
                                 .mark = 0x5A3A22,
                                 .switchButton = controls::fretboard::GOelectric,
                                 .switchCaption = Caption::Electric,
                                 .backControl = controls::fretboard::GUITAR_BACK_ACOUSTIC,
                                 .bodyArt = controls::fretboard::FOLK};

struct ButtonSpot {
    // Empty for the switch and back spots, whose names come from ScreenArt; that is why the
    // helpers take the name as a separate argument.
    std::string_view name;
    double x, y, w, h;
    Caption caption;
    enum class Face { plain, on, off } face;
};

// The band starts at 916, so row one begins at 922 and row two at 1030. With buttons 88 high, 20
// units stay free between the rows.
constexpr double kRow1 = kBandTop + 6;
constexpr double kRow2 = kRow1 + 108;
constexpr double kButtonH = 88;

// The two buttons of each pair share a place: only one of them shows at a time.
constexpr std::array<ButtonSpot, 10> kPairButtons{{
    {controls::fretboard::SameNotesOnBtn, 12, kRow1, 148, kButtonH, Caption::ShowSameNotes,
     ButtonSpot::Face::on},
    {controls::fretboard::SameNotesOffBtn, 12, kRow1, 148, kButtonH, Caption::HideSameNotes,
     ButtonSpot::Face::off},
    {controls::fretboard::MultiNotesOnBtn, 168, kRow1, 148, kButtonH, Caption::KeepNotesLit,
     ButtonSpot::Face::on},
    {controls::fretboard::MultiNotesOffBtn, 168, kRow1, 148, kButtonH, Caption::ClearLitNotes,
     ButtonSpot::Face::off},
    {controls::fretboard::capoOff, 324, kRow1, 148, kButtonH, Caption::PutCapoOn,
     ButtonSpot::Face::on},
    {controls::fretboard::capoOn, 324, kRow1, 148, kButtonH, Caption::TakeCapoOff,
     ButtonSpot::Face::off},
    {controls::fretboard::locked, kColumnX, 528, kColumnWidth, 80, Caption::LockNeck,
     ButtonSpot::Face::plain},
    {controls::fretboard::unlocked, kColumnX, 528, kColumnWidth, 80, Caption::UnlockNeck,
     ButtonSpot::Face::plain},
    {controls::fretboard::leftHandedOnBtn, 480, kRow2, 148, kButtonH, Caption::LeftHandedNeck,
     ButtonSpot::Face::on},
    {controls::fretboard::leftHandedOffBtn, 480, kRow2, 148, kButtonH, Caption::RightHandedNeck,
     ButtonSpot::Face::off},
}};

// The switch and back controls are named per screen, and the switch is captioned per screen.
constexpr ButtonSpot kSwitchSpot{
    "", 480, kRow1, 148, kButtonH, Caption::Electric, ButtonSpot::Face::plain};
constexpr ButtonSpot kBackSpot{
    "", 12, kRow2, 200, kButtonH, Caption::BackToTunings, ButtonSpot::Face::plain};

// Row two ends at 1030 + 88 = 1118, 18 above the foot of the stage; a change that pushed it past
// 1136 would stop the build.
static_assert(kRow2 + kButtonH <= 1136);

std::uint32_t faceOf(const ScreenArt& art, ButtonSpot::Face face) {
    switch (face) {
    case ButtonSpot::Face::on:
        return art.onFace;
    case ButtonSpot::Face::off:
        return art.offFace;
    case ButtonSpot::Face::plain:
        break;
    }
    return art.face;
}

// The captions are bold capitals, which run about a quarter wider than the mixed-case text
// the width estimate is for; each face keeps a margin either side.
constexpr double kBoldCapitals = 1.25;
// The whole margin, both sides together: a 148 by 88 face leaves 128 by 68 for its caption.
constexpr double kCaptionMargin = 20;
constexpr double kButtonCaptionSize = 22;
constexpr double kMarkCaptionSize = 18;

// Draws the text and size that fitCaption returns, not the ones passed in, so a long translation
// is fitted to its own face. The result depends on the spot's size and face but not on its
// position.
LookPtr captionedButtonLook(const ScreenArt& art, const ButtonSpot& spot,
                            std::string_view caption) {
    const FittedCaption fitted =
        fitCaption(caption, spot.w - kCaptionMargin, spot.h - kCaptionMargin, kButtonCaptionSize,
                   kBoldCapitals);
    return buttonLook(spot.w, spot.h, faceOf(art, spot.face), fitted.text, fitted.fontSize,
                      art.caption);
}

// Only the width gives up a margin here: the caption is fitted into 204 by the full 36. It has no
// face behind it, so it takes the mark colour rather than the caption colour.
LookPtr neckStandsStillLook(const ScreenArt& art, std::string_view caption) {
    constexpr double h = 36;
    const FittedCaption fitted =
        fitCaption(caption, kColumnWidth - kCaptionMargin, h, kMarkCaptionSize, kBoldCapitals);
    return makeLook(kColumnWidth, h,
                    {text(0, 0, kColumnWidth, h, fitted.text, fitted.fontSize, art.mark, true)});
}

// A captioned control with its look in each interface language.
struct CaptionedControl {
    // A view, not a copy: the tables live for the whole run, so the name has to refer to storage
    // that does too.
    std::string_view name;
    // Indexed by position in kInterfaceLanguages. The first place must be English, because
    // englishLook takes the front.
    std::array<LookPtr, kInterfaceLanguages.size()> looks;
};
using ScreenCaptions = std::vector<CaptionedControl>;

// Calls make once per interface language with that language's words, so the caller decides only
// how a caption is drawn.
template <class MakeLook>
CaptionedControl captioned(std::string_view name, Caption caption, MakeLook make) {
    CaptionedControl control{.name = name, .looks = {}};
    for (std::size_t lang = 0; lang < kInterfaceLanguages.size(); ++lang) {
        // The caption's enum value is the row and the language the column, so the table's rows
        // must follow the order of the enum. An index outside either throws std::out_of_range.
        control.looks.at(lang) =
            make(kFretboardCaptions.at(static_cast<std::size_t>(caption)).at(lang));
    }
    return control;
}

// Gives 13 entries: the ten pair buttons, the switch, the back control and the line under the lock
// button. A new captioned control needs an entry here, or it is built without a look and language
// changes pass it by.
ScreenCaptions makeScreenCaptions(const ScreenArt& art) {
    ScreenCaptions controls;
    auto addSpot = [&](const ButtonSpot& spot, std::string_view name, Caption caption) {
        controls.push_back(captioned(name, caption, [&](std::string_view text) {
            return captionedButtonLook(art, spot, text);
        }));
    };
    for (const ButtonSpot& spot : kPairButtons) {
        addSpot(spot, spot.name, spot.caption);
    }
    addSpot(kSwitchSpot, art.switchButton, art.switchCaption);
    addSpot(kBackSpot, art.backControl, kBackSpot.caption);
    controls.push_back(
        captioned(controls::fretboard::scrollStopped, Caption::NeckStandsStill,
                  [&](std::string_view text) { return neckStandsStillLook(art, text); }));
    return controls;
}

// Made once for the run: looks are immutable, so every app and stage can share them.
const ScreenCaptions& screenCaptions(std::string_view layer) {
    // The first call makes both tables, whichever layer it asks for; later calls only choose
    // between them, so the returned reference stays valid for the run.
    static const ScreenCaptions electric = makeScreenCaptions(kElectricArt);
    static const ScreenCaptions acoustic = makeScreenCaptions(kAcousticArt);
    // A layer name other than the acoustic one gets the electric table.
    return layer == kAcousticArt.layer ? acoustic : electric;
}

// The English look, which the screen is built with.
LookPtr englishLook(const ScreenArt& art, std::string_view name) {
    const ScreenCaptions& controls = screenCaptions(art.layer);
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const CaptionedControl& c) { return c.name == name; });
    // A name without an entry yields a null look rather than an error, so a mismatch between table
    // and layout shows up as a control with nothing drawn.
    return found == controls.end() ? nullptr : found->looks.front();
}

void addButton(Node& layer, const ScreenArt& art, const ButtonSpot& spot, std::string_view name) {
    auto& button = addControl(layer, std::string(name), spot.x, spot.y, spot.w, spot.h,
                              englishLook(art, name));
    button.buttonMode = true;
}

LookPtr backdropLook(const ScreenArt& art) {
    return makeLook(640, 1136,
                    {gradientRect(0, 0, 640, 1136, art.backdropTop, art.backdropBottom)});
}

// The plates under the note readouts stand where the readouts do, on the stage itself.
LookPtr readoutPlatesLook(const ScreenArt& art) {
    // The first plate spans 200 to 340, behind the letter and the solfège name. The second starts
    // 4 left of the column and is 154 wide, so it ends exactly at the right edge of the 150-wide
    // frequency field.
    return makeLook(640, 1136,
                    {rect(kColumnX - 4, 200, kColumnWidth + 8, 140, art.readoutPlate, 14),
                     rect(kColumnX - 4, 344, 154, 48, art.readoutPlate, 10)});
}

// A double-cutaway solid body in cherry with its pickups, below the neck's heel.
LookPtr solidBodyLook() {
    // The ellipse runs from -60 to 700 across and down to 1310, well past the stage, so only its
    // upper curve shows as the body's outline.
    runtime::Shape body = ellipse(-60, 890, 760, 420, 0x9E1B24);
    body.fill.gradient = true;
    body.fill.to = {0x3E0A0E, 1.0};
    // Order matters: the two dark ellipses come after the body and bite into it as the cutaways,
    // in the same colour as the foot of the electric backdrop.
    return makeLook(640, 1136,
                    {body, ellipse(-20, 860, 180, 140, 0x05070C),
                     ellipse(480, 860, 180, 140, 0x05070C),
                     polygon({{150, 910}, {430, 910}, {470, 1136}, {110, 1136}}, 0xEDE6D6),
                     rect(170, 950, 240, 34, 0x1B1B1B, 6), rect(170, 1010, 240, 34, 0x1B1B1B, 6),
                     ellipse(520, 1040, 40, 40, 0xC7CCD4), ellipse(580, 1080, 40, 40, 0xC7CCD4)});
}

// A folk body in spruce with its sound hole and rosette.
LookPtr folkBodyLook() {
    runtime::Shape body = outlined(ellipse(-90, 880, 820, 460, 0xE9C98F), 0x5A3A22, 6);
    // The rosette is a filled disc, so the last ellipse has to follow it to open the hole again.
    // Both centre on 420, 1080: 318 + 102 and 330 + 90 across.
    return makeLook(640, 1136,
                    {body, outlined(ellipse(330, 990, 180, 180, 0x1B1B1B), 0x7A4A2A, 8),
                     outlined(ellipse(318, 978, 204, 204, 0xE9C98F), 0x5A3A22, 2),
                     ellipse(330, 990, 180, 180, 0x120C08)});
}

// The fields start empty except for the unit, which is fixed text.
void addReadouts(Node& layer) {
    const double x = kColumnX;
    const double w = kColumnWidth;
    addText(layer, controls::fretboard::guitarName, x, 104, w, 92, "", 18, palette::Cream);
    addText(layer, controls::fretboard::noteDisplay, x, 204, w, 88, "", 64, palette::Cream).bold =
        true;
    addText(layer, controls::fretboard::noteDisplay2, x, 292, w, 48, "", 30, palette::Cream);
    // Small, in the plate's upper right corner, clear of the centred letter however wide.
    addText(layer, controls::fretboard::octaveDisplay, x + w - 76, 208, 72, 36, "", 24,
            palette::Cream, TextField::Align::Right);
    addText(layer, controls::fretboard::HertzDisplay, x, 344, 150, 48, "", 34, palette::Cream,
            TextField::Align::Right);
    // The number is right-aligned up to x + 150 and the unit left-aligned from x + 154, so they
    // keep together however many digits the number has.
    addText(layer, controls::fretboard::HertzDisplay2, x + 154, 344, w - 154, 48, "Hz", 30,
            palette::Cream, TextField::Align::Left);
    addText(layer, controls::fretboard::HertzDisplay3, x, 396, w, 60, "", 18, palette::Cream);
}

// The two marks that say the neck stands still: a padlock by the help button and a line
// under the lock button.
void addLockMarks(Node& layer, const ScreenArt& art) {
    // With the fill switched off only the ring's outline is left. The ring spans 6 to 36 and the
    // lock's body, drawn after it, starts at 22, which hides the lower part and leaves an arch.
    runtime::Shape shackle = outlined(ellipse(16, 6, 20, 30, art.mark), art.mark, 4);
    shackle.fill.none = true;
    addPicture(layer, controls::fretboard::scrollStoppedB, kColumnX, 466, 52, 52,
               makeLook(52, 52, {shackle, rect(10, 22, 32, 24, art.mark, 4)}));
    // This look comes from the caption table because it holds words; the padlock above has none
    // and needs no entry.
    addPicture(layer, controls::fretboard::scrollStopped, kColumnX, 614, kColumnWidth, 36,
               englishLook(art, controls::fretboard::scrollStopped));
}

// Adds the children from back to front, so the backdrop must come first and the buttons last.
void buildScreen(Node& screens, const ScreenArt& art) {
    auto& layer = screens.add<Node>(std::string(art.layer));
    addBackdrop(layer, "fretboardBackdrop", backdropLook(art));
    addPicture(layer, "readoutPlates", 0, 0, 640, 1136, readoutPlatesLook(art));
    // Starts hidden, unlike the backdrop and the plates.
    addPicture(layer, std::string(art.bodyArt), 0, 0, 640, 1136,
               art.bodyArt == controls::fretboard::FOLK ? folkBodyLook() : solidBodyLook())
        .visible = false;
    addReadouts(layer);
    addLockMarks(layer, art);
    // Both buttons of a pair are added at the same spot; which of them shows is not decided here.
    for (const ButtonSpot& spot : kPairButtons) {
        addButton(layer, art, spot, spot.name);
    }
    addButton(layer, art, kSwitchSpot, art.switchButton);
    addButton(layer, art, kBackSpot, art.backControl);
}

} // namespace

void buildFretboardScreens(runtime::Node& screens) {
    buildScreen(screens, kElectricArt);
    buildScreen(screens, kAcousticArt);
}

// Finds the table by the layer's own name, so it must be given one of the two screen layers. It
// replaces looks only: position, size and visibility stay as they are.
void applyFretboardCaptions(runtime::Node& layer, std::string_view lang) {
    const std::size_t index = captionLanguage(lang);
    for (const CaptionedControl& control : screenCaptions(layer.name)) {
        // A control that is not on the layer is skipped.
        if (Node* node = layer.find(control.name)) {
            node->look = control.looks.at(index);
        }
    }
}

// Adds two hidden, empty holders. buildHelpPopups looks them up by name and uses the result
// untested, so this has to run first on the same overlay.
void buildFretboardTops(runtime::Node& overlay) {
    overlay.add<runtime::Node>(std::string(layers::ElectricTop)).visible = false;
    overlay.add<runtime::Node>(std::string(layers::AcousticTop)).visible = false;
}

} // namespace plectaro::artwork
