#include "artwork/artwork.hpp"
#include "artwork/fret_button.hpp"
#include "artwork/neck_art.hpp"
#include "artwork/neck_geometry.hpp"
#include "model/capo_families.hpp"
#include "model/fret_buttons.hpp"
#include "model/fretboard_assets.hpp"
#include "model/tuning_catalogue.hpp"

#include <cstddef>
#include <string>

namespace plectaro::artwork {

namespace {

using runtime::Node;

constexpr int kCapoArrowSize = 28;

services::Tone toneOf(PitchIndex pitch, bool electric) {
    return {frequencyHz(pitch), electric ? services::Timbre::Electric : services::Timbre::Acoustic};
}

Node& addPicture(Node& parent, std::string name, const neck::Box& box, LookPtr look) {
    auto& picture = parent.add<Node>(std::move(name));
    picture.x = box.x;
    picture.y = box.y;
    picture.width = box.w;
    picture.height = box.h;
    picture.look = std::move(look);
    picture.mouseEnabled = false;
    return picture;
}

// The badge is created with the neck, so its arrow says what the next press does with
// the capo where it is now: at fret 4 it goes back to fret 1, elsewhere one fret on.
void addCapoBadge(Node& neckRoot, int capoFret, const GuitarArt& art, int capoNum,
                  bool leftHanded) {
    const neck::Box box = neck::onNeck(neck::capoBadgeBox(capoFret), leftHanded);
    auto& badge = neckRoot.add<Node>(std::string(kCapoBadgeName));
    badge.x = box.x;
    badge.y = box.y;
    badge.width = box.w;
    badge.height = box.h;
    badge.look = art.capoBadge;
    badge.mouseChildren = false;
    badge.buttonMode = true;
    const neck::Box arrowBox{(box.w - kCapoArrowSize) / 2, 26, kCapoArrowSize, 18};
    auto& up = badge.add<Node>("CapoArrowUp");
    auto& down = badge.add<Node>("CapoArrowDown");
    for (auto [arrow, look] : {std::pair{&up, art.capoArrowUp}, {&down, art.capoArrowDown}}) {
        arrow->x = arrowBox.x;
        arrow->y = arrowBox.y;
        arrow->width = arrowBox.w;
        arrow->height = arrowBox.h;
        arrow->look = look;
    }
    up.visible = capoNum == kCapoPositionCount;
    down.visible = !up.visible;
}

// The left-handed neck is the same neck in a mirror: each button keeps its name, its tone
// and its row; only its place across the neck changes, and the capo and the fret numbers
// go over with the board.
std::unique_ptr<Node> makeNeck(const std::string& assetName, int modeId, bool electric, int capoNum,
                               bool leftHanded) {
    const GuitarArt& art = guitarArt(electric);
    auto root = std::make_unique<Node>(assetName);
    root->width = neck::kContentWidth;
    root->height = neck::kContentHeight;
    root->mouseEnabled = false;
    addPicture(*root, "fingerboard", {0, 0, neck::kContentWidth, neck::kContentHeight},
               leftHanded ? art.leftHandedFingerboard : art.fingerboard);
    const int capoFret = modeRecord(modeId).capoPosition;
    if (capoFret > 0) {
        // Drawn under the buttons so touch marks on the capo's fret stay visible.
        addPicture(*root, "capoBar",
                   neck::onNeck({neck::kBoardX - 6, neck::fretWireY(capoFret) - 20,
                                 neck::kBoardWidth + 12, 22},
                                leftHanded),
                   art.capoBar);
    }
    for (int id = 0; id < kFretButtonCount; ++id) {
        const neck::Box box = neck::onNeck(neck::fretButtonBox(id), leftHanded);
        root->addChild(makeNoteButton(fretButtonName(id), box,
                                      toneOf(*fretPitch(modeId, id), electric),
                                      art.frets[static_cast<std::size_t>(fretNumberOf(id) - 1)]));
    }
    if (capoFret > 0) {
        addCapoBadge(*root, capoFret, art, capoNum, leftHanded);
    }
    return root;
}

std::unique_ptr<Node> makeStrip(const std::string& assetName, int modeId, bool electric,
                                std::string_view lang, bool leftHanded) {
    const GuitarArt& art = guitarArt(electric);
    auto root = std::make_unique<Node>(assetName);
    root->width = strip::kContentWidth;
    root->height = strip::kContentHeight;
    root->mouseEnabled = false;
    addPicture(*root, "headstock", {0, 0, strip::kContentWidth, strip::kContentHeight},
               openStringStripLook(modeId, electric, lang, leftHanded));
    for (int string = 0; string < kStringCount; ++string) {
        root->addChild(makeNoteButton(openStringButtonName(string),
                                      strip::onStrip(strip::stringButtonBox(string), leftHanded),
                                      toneOf(*openStringPitch(modeId, string), electric),
                                      art.openStrings));
    }
    return root;
}

} // namespace

void registerFretboardAssets(runtime::AssetLibrary& library, ShownValues shown) {
    const int& capoNum = shown.capoNum;
    const std::string& lang = shown.lang;
    const int& leftHanded = shown.leftHanded;
    for (bool electric : {false, true}) {
        for (int modeId = 1; modeId <= kModeCount; ++modeId) {
            std::string neckName = *neckAssetName(modeId, electric);
            library.add(neckName, [neckName, modeId, electric, &capoNum, &leftHanded] {
                return makeNeck(neckName, modeId, electric, capoNum, leftHanded == 1);
            });
            std::string stripName = *stringsAssetName(modeId, electric);
            library.add(stripName, [stripName, modeId, electric, &lang, &leftHanded] {
                return makeStrip(stripName, modeId, electric, lang, leftHanded == 1);
            });
        }
    }
}

} // namespace plectaro::artwork
