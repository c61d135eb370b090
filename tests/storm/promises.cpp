/*
 * Checks that the app is in a consistent state whenever it comes to rest during a storm run.
 * checkSteadyState is the entry: it tests the rules that hold on any screen first, then hands over
 * to the home or the fretboard checks by position. The result is a sentence about the first broken
 * rule, or an empty string if none is broken. Expected names and modes are worked out here or
 * taken from the written tables, so the app is not compared with its own data.
 */
#include "storm/promises.hpp"

#include "artwork/artwork.hpp"
#include "support/written_modes.hpp"

#include <array>
#include <cmath>
#include <set>
#include <sstream>

namespace plectaro::storm {
namespace {

constexpr int kHome = 53;
constexpr int kElectric = 67;
constexpr int kAcoustic = 69;
// A stop on the way rather than a screen, so it is accepted only while its timer runs.
constexpr int kTimedRedirect = 70;

// The places where the sequence may rest: the screens of the map.
const std::set<int> kScreens{53, 56, 57, 60, 63, 64, 67, 69};
// The screens that let a swipe move between them.
const std::set<int> kSwipeScreens{56, 57, 60, 63, 64};

// Indexed by string number, with 22 frets to a string.
constexpr std::array<const char*, 6> kStringPrefixes{"E", "A", "D", "G", "B", "he"};
// Indexed by pitch class, where 0 is C.
constexpr std::array<const char*, 12> kNoteSpellings{"C",   "CSH", "D",   "DSH", "E",   "F",
                                                     "FSH", "G",   "GSH", "A",   "ASH", "B"};
constexpr std::array<const char*, 6> kStringNames{"newGuitarEVIB", "newGuitarAVIB",
                                                  "newGuitarDVIB", "newGuitarGVIB",
                                                  "newGuitarBVIB", "newGuitarHEVIB"};

// Walks up the parents from the node. The node counts as inside itself, and null is inside
// nothing.
bool inside(const runtime::Node* node, const runtime::Node& ancestor) {
    for (const runtime::Node* n = node; n != nullptr; n = n->parent()) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string stackText(const std::vector<int>& stack) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < stack.size(); ++i) {
        out << (i ? ", " : "") << stack[i];
    }
    out << "]";
    return out.str();
}

std::string checkHome(testing::HeadlessApp& h) {
    const AppState& s = h.state();
    // The stack must hold home and nothing else, so no earlier screen is left to go back to.
    if (s.navStack != std::vector<int>{kHome}) {
        return "home shows with navStack " + stackText(s.navStack) + " instead of [53]";
    }
    if (s.GuitarFretMode != 0 || s.OpenMode != "0" || s.CapoMode != "0" || s.CapoNum != 0) {
        return "home shows without the tuning reset";
    }
    // Both lists must be empty, or they would still point to the frets and strings of the guitar
    // that was left.
    if (s.LockedOrNot != 0 || s.isAcoustic != 0 || !s.fretboardArr.empty() ||
        !s.stringsArr.empty()) {
        return "home shows without the fretboard reset";
    }
    if (h.stage().hasListeners(runtime::EventType::Swipe)) {
        return "the swipe handler is attached on the home screen";
    }
    return {};
}

std::string checkFretboardControls(testing::HeadlessApp& h, int position,
                                   const testing::WrittenMode& row) {
    const std::string_view layer =
        position == kElectric ? artwork::layers::Electric : artwork::layers::Acoustic;
    // Names are looked up on the layer of the guitar shown, which is chosen by position.
    auto shown = [&](std::string_view name) { return h.app->onLayer(layer, name).visible; };
    // The buttons may show only in mode 1, and even there they are not required to.
    if (row.id != 1 && (shown("SameNotesOnBtn") || shown("SameNotesOffBtn"))) {
        return "a same-note button shows in " + std::string(row.constant);
    }
    // Both directions are checked: the named button must show and the other must not. If the row
    // names neither, both have to be hidden.
    if (shown("capoOn") != (row.capoButton == "capoOn") ||
        shown("capoOff") != (row.capoButton == "capoOff")) {
        return "the capo buttons do not match " + std::string(row.constant);
    }
    if (h.control("menubuttonG").visible || h.control("backButtonNew").visible) {
        return "the menu or back button shows on a fretboard screen";
    }
    if (!h.control("FRETBOARDSCROLLER_G").visible || !h.control("TUNERSCROLLER_G").visible) {
        return "a pane is hidden on a fretboard screen";
    }
    return {};
}

std::string checkFretboard(testing::HeadlessApp& h, int position) {
    const AppState& s = h.state();
    // The range is checked before the mode is used to look up its row.
    if (s.GuitarFretMode < 1 || s.GuitarFretMode > 35) {
        return "a fretboard screen shows mode " + std::to_string(s.GuitarFretMode);
    }
    const testing::WrittenMode& row = testing::writtenMode(s.GuitarFretMode);
    if (s.guitarName != row.label) {
        return "mode " + std::string(row.constant) + " is named \"" + s.guitarName + "\"";
    }
    if (s.CapoNum != row.capo) {
        return "mode " + std::string(row.constant) + " with CapoNum " + std::to_string(s.CapoNum);
    }
    if (s.isAcoustic != (position == kAcoustic ? 1 : 0)) {
        return "isAcoustic does not name the guitar shown";
    }
    if (h.stage().hasListeners(runtime::EventType::Swipe)) {
        return "the swipe handler is attached on a fretboard screen";
    }
    // Six strings of 22 frets make 132. The sizes are settled here because the loops below index
    // both lists directly.
    if (s.fretboardArr.size() != 132 || s.stringsArr.size() != 6) {
        return "the lists hold " + std::to_string(s.fretboardArr.size()) + " frets and " +
               std::to_string(s.stringsArr.size()) + " strings";
    }
    const runtime::Node& neck = h.control("FRETBOARDSCROLLER_G");
    const runtime::Node& strings = h.control("TUNERSCROLLER_G");
    for (int id = 0; id < 132; ++id) {
        const runtime::Clip* fret = s.fretboardArr[static_cast<std::size_t>(id)];
        // A fret that belongs to the other guitar's neck would fail here, even with the right name
        // and id.
        if (fret == nullptr || !inside(fret, neck)) {
            return "fret " + std::to_string(id) + " is not in the neck shown";
        }
        // The index, the id and the name have to agree, since the name is derived from the index.
        if (fret->id != id || fret->name != writtenFretName(id)) {
            return "fret " + std::to_string(id) + " is " + fret->name + " with id " +
                   std::to_string(fret->id);
        }
        // Both listeners are needed: one for a press and one for a finger that slides onto the
        // fret.
        if (!fret->hasListeners(runtime::EventType::Press) ||
            !fret->hasListeners(runtime::EventType::FingerOver)) {
            return "fret " + std::to_string(id) + " does not answer a press and a finger-over";
        }
    }
    for (int id = 0; id < 6; ++id) {
        const runtime::Clip* string = s.stringsArr[static_cast<std::size_t>(id)];
        if (string == nullptr || !inside(string, strings)) {
            return "open string " + std::to_string(id) + " is not in the strip shown";
        }
        if (string->id != id || string->name != writtenStringName(id)) {
            return "open string " + std::to_string(id) + " is " + string->name;
        }
        if (!string->hasListeners(runtime::EventType::Press) ||
            !string->hasListeners(runtime::EventType::FingerOver)) {
            return "open string " + std::to_string(id) +
                   " does not answer a press and a finger-over";
        }
    }
    return checkFretboardControls(h, position, row);
}

} // namespace

// Builds the name from string, fret number and note. For id 23 the string is 23 / 22 = 1, so "A",
// and the fret is 23 % 22 + 1 = 2.
std::string writtenFretName(int id) {
    const int pitch = testing::writtenFretPitch(1, id);
    // Adding 11 has the same effect as taking off 1 but never goes below zero: pitch 0 gives 11, a
    // B, and pitch 46 gives 57 % 12 = 9, an A.
    const int pitchClass = (pitch + 11) % 12; // 0 = C; pitch 0 is B0
    return std::string(kStringPrefixes.at(static_cast<std::size_t>(id / 22))) +
           std::to_string(id % 22 + 1) + kNoteSpellings.at(static_cast<std::size_t>(pitchClass)) +
           "fb";
}

// An id outside 0 to 5 makes at() throw instead of reading past the table.
std::string writtenStringName(int id) {
    return kStringNames.at(static_cast<std::size_t>(id));
}

// Equal temperament with pitch 46 as the A of 440 Hz. Twelve steps double the value, so 58 gives
// 880 and 34 gives 220; pitch 0 comes to about 30.87 Hz.
double hertzOf(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 46) / 12.0);
}

bool rewardPanelUp(testing::HeadlessApp& h) {
    return h.control("rewardOffer").visibleOnStage() ||
           h.control("rewardWonNotice").visibleOnStage();
}

std::string checkSteadyState(testing::HeadlessApp& h, const RunFacts& facts) {
    const AppState& s = h.state();
    const int position = h.position();
    // The opening positions 1 to 51 are accepted only until home has been seen; after that,
    // resting there is an error.
    const bool intro = !facts.homeSeen && position >= 1 && position <= 51;
    const bool waitingRedirect =
        position == kTimedRedirect && s.reDirect != nullptr && s.reDirect->running();
    if (!intro && !waitingRedirect && kScreens.count(position) == 0) {
        return "the sequence rests on position " + std::to_string(position);
    }
    // The timed redirect is not in the set, so it may never be left on the stack even though it
    // can be rested on.
    for (int entry : s.navStack) {
        if (kScreens.count(entry) == 0) {
            return "navStack " + stackText(s.navStack) + " holds a position that is no screen";
        }
    }
    // At most one of the two modes may be on. The signs are tested apart because 2 and -1 would
    // add up to an acceptable 1.
    if (s.SameNotesOffOn + s.MultiNotesOffOn > 1 || s.SameNotesOffOn < 0 || s.MultiNotesOffOn < 0) {
        return "SameNotesOffOn " + std::to_string(s.SameNotesOffOn) + " and MultiNotesOffOn " +
               std::to_string(s.MultiNotesOffOn);
    }
    // Applies only to the stand-alone build with ads. There FREE must be 0 exactly while a reward
    // is active; in the other builds it does not follow from the reward alone.
    if (h.settings.INDEPENDANT == 1 && h.settings.FREE == 1 &&
        s.FREE != (s.REWARD_ACTIVE == 1 ? 0 : 1)) {
        return "FREE " + std::to_string(s.FREE) + " while REWARD_ACTIVE " +
               std::to_string(s.REWARD_ACTIVE);
    }
    // With two handlers attached, one swipe would be answered twice.
    if (h.stage().listenerCount(runtime::EventType::Swipe) > 1) {
        return "the swipe handler is attached twice";
    }
    // The won notice is the exception, as swipes are held off while it shows.
    if (kSwipeScreens.count(position) != 0 && !h.control("rewardWonNotice").visibleOnStage() &&
        !h.stage().hasListeners(runtime::EventType::Swipe)) {
        return "no swipe handler on screen " + std::to_string(position);
    }
    // Home and the two fretboards have the opposite swipe rule, with no handler allowed, and their
    // own checks cover it.
    if (position == kHome) {
        return checkHome(h);
    }
    if (position == kElectric || position == kAcoustic) {
        return checkFretboard(h, position);
    }
    return {};
}

} // namespace plectaro::storm
