/*
 * Builds the electric and the acoustic fretboard screen from AppState through one entry routine,
 * steered by a record of what differs between them. Entry first sets captions, lock, readouts and
 * listeners, then decides which buttons show, and last loads the neck and string artwork and wires
 * the buttons found in it. Switching guitars does not alter a standing screen: it jumps to the
 * other screen's label, and the mode and flags carry over in the state. The re-entry position only
 * forwards to the guitar recorded in isAcoustic.
 */
#include "guitars/fretboard_screens.hpp"

#include "artwork/artwork.hpp"
#include "artwork/control_names.hpp"
#include "artwork/fretboard_screen_geometry.hpp"
#include "artwork/readout_colours.hpp"
#include "artwork/text_wrap.hpp"
#include "core/app.hpp"
#include "fretboard/fretboard_wiring.hpp"
#include "fretboard/highlighting.hpp"
#include "fretboard/screen_layers.hpp"
#include "guitars/capo.hpp"
#include "guitars/held_labels.hpp"
#include "guitars/help_popups.hpp"
#include "guitars/pane_layout.hpp"
#include "model/fretboard_assets.hpp"
#include "model/fretboard_captions.hpp"
#include "model/label_fields.hpp"
#include "model/screen_positions.hpp"
#include "model/tuning_catalogue.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "screens/navigation.hpp"
#include "services/analytics_report.hpp"
#include "services/status_panel.hpp"

#include <cstdint>
#include <string>

namespace plectaro {

using runtime::EventType;
using runtime::Listener;
using runtime::ScrollPane;
using runtime::TextField;

// What differs between the electric and the acoustic screen; everything else is one routine.
struct FretboardScreen {
    int position;
    std::string_view layer;
    int isAcoustic;
    std::string_view analyticsPrefix;
    std::string_view bodyArt;
    std::string_view switchButton;
    std::string_view backControl;
    // A member pointer lets each screen bind its own back handler while the entry routine attaches
    // it in one way.
    void (Navigation::*back)(runtime::Event&);
    // Referred to, not copied, so the colours must outlive the record.
    const artwork::ReadoutColours& readouts;
};

namespace {

constexpr FretboardScreen kElectric{.position = kElectricPosition,
                                    .layer = artwork::layers::Electric,
                                    .isAcoustic = 0,
                                    .analyticsPrefix = "Plectaro Electric ",
                                    .bodyArt = controls::fretboard::SOLIDBODY,
                                    .switchButton = controls::fretboard::GOacoustic,
                                    .backControl = controls::fretboard::GUITAR_BACK_ELECTRIC,
                                    .back = &Navigation::fl_GUITAR_BACK,
                                    .readouts = artwork::kElectricReadouts};

constexpr FretboardScreen kAcoustic{.position = kAcousticPosition,
                                    .layer = artwork::layers::Acoustic,
                                    .isAcoustic = 1,
                                    .analyticsPrefix = "Plectaro Acoustic ",
                                    .bodyArt = controls::fretboard::FOLK,
                                    .switchButton = controls::fretboard::GOelectric,
                                    .backControl = controls::fretboard::GUITAR_BACK_ACOUSTIC,
                                    .back = &Navigation::fl_ClickToGoToNextScene_GA,
                                    .readouts = artwork::kAcousticReadouts};

// Both screens share these two panes, which are shell controls and not part of either screen's
// layer. That is why skins, geometry and artwork are set again at each entry.
constexpr std::string_view kNeckPane = controls::shell::FRETBOARDSCROLLER_G;
constexpr std::string_view kStringsPane = controls::shell::TUNERSCROLLER_G;

bool isElectric(const FretboardScreen& screen) {
    return screen.isAcoustic == 0;
}

} // namespace

void FretboardScreens::enterElectric() {
    enter(kElectric);
}
void FretboardScreens::enterAcoustic() {
    enter(kAcoustic);
}

void FretboardScreens::enter(const FretboardScreen& screen) {
    AppState& s = app_.state;
    app_.navigation->pushNav(screen.position);
    app_.status->GetMem();
    app_.navigation->detachSwipe();
    app_.status->statusIndicatorsVis();
    // Composed before the analytics call, so that the state already names this screen when the
    // report is made. A label "X" on the electric screen gives "Plectaro Electric X".
    s.screen = std::string(screen.analyticsPrefix) + app_.sequence().currentLabel();
    app_.analytics->analyticsScreen();
    artwork::applyFretboardCaptions(app_.layer(screen.layer), s.lang);
    showScrollLock();
    showReadouts(screen);
    app_.wiring->lockListeners();
    app_.highlighting->SameNotesListeners();
    app_.highlighting->MultiNotesListeners();
    hand_.enterScreen();
    // From here on the re-entry position resolves to this guitar, for capoE as well as for
    // fretboardLayersHere.
    s.isAcoustic = screen.isAcoustic;
    app_.help->Helpchoice();
    // Both capo buttons start hidden. loadArtwork later shows the one that the mode's asset record
    // names; if it names neither, both stay hidden.
    app_.onLayer(screen.layer, controls::fretboard::capoOn).visible = false;
    app_.onLayer(screen.layer, controls::fretboard::capoOff).visible = false;
    app_.capo->capoSwitch();
    changeGuitar();
    app_.onLayer(screen.layer, screen.bodyArt).visible = true;
    giveEmptySkins(screen);
    app_.highlighting->showButtonsForFlags();
    // Must follow showButtonsForFlags, which shows one same-note button whatever the mode.
    // Highlighting goes by the classes of standard tuning, so in other modes both buttons are
    // hidden again. The flag itself is not changed here.
    if (s.GuitarFretMode != modes::E1) {
        app_.onLayer(screen.layer, controls::fretboard::SameNotesOnBtn).visible = false;
        app_.onLayer(screen.layer, controls::fretboard::SameNotesOffBtn).visible = false;
    }
    loadArtwork(screen);
    for (const char* display :
         {controls::fretboard::noteDisplay, controls::fretboard::noteDisplay2}) {
        app_.onLayerAs<TextField>(screen.layer, display).setAutoSize(TextField::AutoSize::Center);
    }
    app_.onLayer(screen.layer, screen.backControl)
        .addListener(EventType::Press, Listener(app_.navigation, screen.back));
}

// Fresh empty skins, so that neither pane draws a frame or background of its own.
void FretboardScreens::giveEmptySkins(const FretboardScreen& screen) {
    AppState& s = app_.state;
    // The state holds a separate pair of skin nodes for each guitar; only the pair of the screen
    // being entered is replaced.
    const bool acoustic = screen.isAcoustic == 1;
    (acoustic ? s.newSkinClip_GA : s.newSkinClip_G) = std::make_shared<runtime::Node>();
    (acoustic ? s.newSkinClip2_GA : s.newSkinClip2_G) = std::make_shared<runtime::Node>();
    app_.controlAs<ScrollPane>(kNeckPane).setEmptySkins();
    app_.controlAs<ScrollPane>(kStringsPane).setEmptySkins();
}

void FretboardScreens::showScrollLock() {
    // A value of 1 means that the neck can be dragged, any other value that it is held. The
    // controls and the pane get the same answer, so they cannot disagree.
    const bool dragging = app_.state.LockedOrNot == 1;
    app_.wiring->showLockControls(dragging);
    app_.wiring->setNeckDragging(dragging);
}

void FretboardScreens::showReadouts(const FretboardScreen& screen) {
    app_.control(controls::shell::menubuttonG).visible = false;
    app_.control(controls::shell::backButtonNew).visible = false;
    app_.navigation->showPanes();
    auto field = [&](const char* name) -> TextField& {
        return app_.onLayerAs<TextField>(screen.layer, name);
    };
    // Labels run long and their runs of spaces were made for a narrow box that wraps;
    // a text field does not wrap by itself, so the name is broken into lines between
    // words here. guitarName in the state keeps the label as it is.
    TextField& name = field(controls::fretboard::guitarName);
    // Lines break at 12 less than the field's width, so a field 212 wide wraps at 200.
    name.setText(artwork::wrapText(app_.state.guitarName, name.width - 12, name.fontSize));
    for (const char* name : {controls::fretboard::guitarName, controls::fretboard::noteDisplay,
                             controls::fretboard::noteDisplay2}) {
        field(name).visible = true;
    }
    artwork::colourReadouts(app_.layer(screen.layer), screen.readouts);
}

// The neck first, with its capo badge wired, then the panes laid out, then the open
// strings; the buttons of both are collected once both are in.
void FretboardScreens::loadArtwork(const FretboardScreen& screen) {
    AppState& s = app_.state;
    auto& neckPane = app_.controlAs<ScrollPane>(kNeckPane);
    // A mode without an asset record loads nothing and leaves the capo buttons hidden, but the
    // panes are still laid out and the wiring still runs on the content they hold.
    const FretboardAssets* assets = findFretboardAssets(s.GuitarFretMode);
    if (assets != nullptr) {
        if (assets->capoButton == CapoButton::capoOff) {
            app_.capo->capBtOff();
        } else if (assets->capoButton == CapoButton::capoOn) {
            app_.capo->capBtOn();
        }
        neckPane.load(*neckAssetName(s.GuitarFretMode, isElectric(screen)));
        neckPane.update();
    }
    // The badge is part of the neck artwork, so it can be looked for only after the load, and a
    // pane may have no content at all. It shares GoCAPO with the capoOff button; the mode and
    // CapoMode in the state decide whether a press puts the capo on or moves it.
    if (s.CapoNum > 0 && neckPane.content() != nullptr) {
        if (runtime::Node* badge = neckPane.content()->find(kCapoBadgeName)) {
            badge->addListener(EventType::Press, Listener(app_.capo, &Capo::GoCAPO));
        }
    }
    layOutPanes(screen);
    if (assets != nullptr) {
        auto& stringsPane = app_.controlAs<ScrollPane>(kStringsPane);
        stringsPane.load(*stringsAssetName(s.GuitarFretMode, isElectric(screen)));
        stringsPane.update();
    }
    // Each list is collected before its handlers are set. These calls have to follow both loads,
    // because the buttons belong to the content just loaded, and highlighting does nothing until
    // both lists are full.
    app_.wiring->fretMapsArray();
    app_.wiring->setFretboards();
    app_.wiring->stringsArray();
    app_.wiring->setStrings();
}

void FretboardScreens::layOutPanes(const FretboardScreen& screen) {
    using namespace artwork::fretboard_screen;
    const AppState& s = app_.state;
    // Platform, resolution, guitar and the FREE flag affect only the neck's y and height and the
    // strings' y. The remaining measures are the same for both screens.
    const PaneGeometry g =
        paneGeometry({app_.isIOS(), s.resX, s.resY}, screen.isAcoustic == 1, s.FREE == 1);
    auto& neckPane = app_.controlAs<ScrollPane>(kNeckPane);
    neckPane.x = kNeckPaneX;
    neckPane.width = kNeckPaneWidth;
    neckPane.y = g.neckY;
    neckPane.height = g.neckHeight;
    // The new position and size are all in place before the pane is updated, so it is laid out
    // once from a consistent set.
    neckPane.update();
    auto& stringsPane = app_.controlAs<ScrollPane>(kStringsPane);
    stringsPane.x = kStringsPaneX;
    stringsPane.width = kStringsPaneWidth;
    stringsPane.height = kStringsPaneHeight;
    stringsPane.y = g.stringsY;
    stringsPane.update();
}

// Builds nothing itself. Since isAcoustic was written by the last full entry, a mode change made
// on the acoustic screen comes back to the acoustic screen.
void FretboardScreens::capoE() {
    if (app_.state.isAcoustic == 1) {
        goToAcoustic();
    } else {
        goToElectric();
    }
}

// The app reaches the two screens only by the labels held in GnE1 and GnA1.
void FretboardScreens::goToElectric() {
    // The text in the label field doubles as the jump target, whatever tuning is current, so it
    // has to match a label of the sequence.
    app_.navigation->gotoLabel(heldLabel(app_.state, modeRecord(modes::E1).labelField));
}

void FretboardScreens::goToAcoustic() {
    app_.navigation->gotoLabel(heldLabel(app_.state, kAcousticLabel.field));
}

// The record is picked from the sequence's position and not passed in; away from the fretboard
// positions no listener is added.
void FretboardScreens::changeGuitar() {
    if (std::optional<FretboardLayers> layers = fretboardLayersHere(app_)) {
        const FretboardScreen& screen = layers->acoustic ? kAcoustic : kElectric;
        app_.onLayer(screen.layer, screen.switchButton)
            .addListener(EventType::Press, Listener(this, &FretboardScreens::GoGetElectOrAcoust));
    }
}

// Mode, capo, scroll lock and highlighting flags stay: the other guitar shows the same.
void FretboardScreens::GoGetElectOrAcoust(runtime::Event&) {
    const int here = app_.sequence().current();
    // Without a positive mode the press is dropped before the sound is touched.
    if (app_.state.GuitarFretMode <= 0) {
        return;
    }
    // The position was read once, before either jump, and the branches exclude each other, so one
    // press cannot switch there and back.
    if (here == kAcousticPosition) {
        stopAllSounds(app_);
        goToElectric();
    } else if (here == kElectricPosition) {
        stopAllSounds(app_);
        goToAcoustic();
    }
}

} // namespace plectaro
