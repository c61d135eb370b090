#pragma once

#include "artwork/artwork.hpp"
#include "guitars/held_labels.hpp"
#include "model/capo_families.hpp"
#include "model/tuning_catalogue.hpp"
#include "platform/runtime/scroll_pane.hpp"
#include "screens/navigation.hpp"
#include "support/headless_app.hpp"
#include "support/touch.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The way a learner reaches a neck: home, a tuning chosen, the acoustic screen; and what
// they touch there. Tests start from here instead of re-wiring the app by hand.
namespace plectaro::testing {

inline constexpr int kElectric = 67;
inline constexpr int kAcoustic = 69;

// The state a tuning menu leaves for any mode, capo variants included (as if the capo had
// been stepped there), then the acoustic screen, where every tuning choice leads.
inline void openAcoustic(HeadlessApp& h, int modeId) {
    h.startToHome();
    AppState& s = h.state();
    const TuningMode& mode = modeRecord(modeId);
    s.GuitarFretMode = modeId;
    s.guitarName = std::string(mode.label);
    s.OpenMode = std::string(mode.openMode);
    s.CapoNum = mode.capoPosition;
    if (capoFamilyOf(modeId)) {
        s.CapoMode = mode.capoPosition > 0 ? "on" : "off";
    }
    h.app->navigation->gotoLabel(heldLabel(s, "GnA1"));
}

inline runtime::ScrollPane& neckPane(HeadlessApp& h) {
    return dynamic_cast<runtime::ScrollPane&>(h.control("FRETBOARDSCROLLER_G"));
}

inline runtime::ScrollPane& stringsPane(HeadlessApp& h) {
    return dynamic_cast<runtime::ScrollPane&>(h.control("TUNERSCROLLER_G"));
}

inline runtime::Clip& fret(HeadlessApp& h, int id) {
    return *h.state().fretboardArr.at(static_cast<std::size_t>(id));
}

inline runtime::Clip& openString(HeadlessApp& h, int id) {
    return *h.state().stringsArr.at(static_cast<std::size_t>(id));
}

// Scrolls the neck as a finger would have, so that the fret lies in the pane's window.
inline void bringIntoView(HeadlessApp& h, runtime::Node& button) {
    runtime::ScrollPane& pane = neckPane(h);
    pane.scrollTo(0, button.y + button.height / 2 - pane.height / 2);
}

inline void pressFret(HeadlessApp& h, int id) {
    bringIntoView(h, fret(h, id));
    h.press(fret(h, id));
}

inline void tapFret(HeadlessApp& h, int id) {
    bringIntoView(h, fret(h, id));
    h.tap(fret(h, id));
}

inline std::string_view currentLayer(HeadlessApp& h) {
    return h.position() == kElectric ? artwork::layers::Electric : artwork::layers::Acoustic;
}

inline runtime::Node& onScreen(HeadlessApp& h, std::string_view name) {
    return h.app->onLayer(currentLayer(h), name);
}

inline const std::string& readout(HeadlessApp& h, std::string_view name) {
    return dynamic_cast<runtime::TextField&>(onScreen(h, name)).text();
}

inline void tapOnScreen(HeadlessApp& h, std::string_view name) {
    h.tap(onScreen(h, name));
}

// The guitar's name as the learner reads it: its words in order, however it is broken.
inline std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) {
                out.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        out.push_back(word);
    }
    return out;
}

inline double lastToneHz(HeadlessApp& h) {
    return h.fakes.sound.tones.empty() ? 0.0 : h.fakes.sound.tones.back().frequencyHz;
}

} // namespace plectaro::testing
