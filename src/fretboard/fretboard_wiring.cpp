#include "fretboard/fretboard_wiring.hpp"

#include "artwork/control_names.hpp"
#include "artwork/fret_button.hpp"
#include "core/app.hpp"
#include "core/app_lifecycle.hpp"
#include "fretboard/note_touch.hpp"
#include "fretboard/screen_layers.hpp"
#include "model/fret_buttons.hpp"
#include "platform/runtime/scroll_pane.hpp"

#include <cstddef>
#include <unordered_map>

namespace plectaro {

namespace {

using runtime::Clip;
using runtime::EventType;
using runtime::Listener;
using runtime::Node;

const std::unordered_map<std::string_view, int>& fretIdsByName() {
    static const auto byName = [] {
        std::unordered_map<std::string_view, int> names;
        for (int id = 0; id < kFretButtonCount; ++id) {
            names.emplace(fretButtonName(id), id);
        }
        return names;
    }();
    return byName;
}

std::optional<int> fretIdOf(std::string_view name) {
    const auto& byName = fretIdsByName();
    auto it = byName.find(name);
    return it == byName.end() ? std::nullopt : std::optional<int>(it->second);
}

// One walk over the artwork, in the order a search by name would take, so the first
// button of a name wins as it would there.
template <class IdOf> void collect(const Node& node, IdOf idOf, std::vector<Clip*>& slots) {
    for (const auto& child : node.children()) {
        if (auto* clip = dynamic_cast<Clip*>(child.get())) {
            if (std::optional<int> id = idOf(child->name);
                id && slots[static_cast<std::size_t>(*id)] == nullptr) {
                slots[static_cast<std::size_t>(*id)] = clip;
            }
        }
        collect(*child, idOf, slots);
    }
}

Node* paneContent(App& app, std::string_view pane) {
    return app.controlAs<runtime::ScrollPane>(pane).content();
}

} // namespace

// Artwork that lacks a button still gets one at its place in the list: a hidden clip with
// the button's states, which no finger can reach. The touch handlers and the highlighting
// index the lists by id and play the states by label, so a gap would have to be checked at
// every use, and a list that closed the gap would shift every later id onto the wrong note.
Clip& FretboardWiring::standIn(StandIns& pool, std::string_view name) {
    auto clip = std::make_unique<Clip>(std::string(name), artwork::note_button::kFrames);
    artwork::addNoteButtonStates(*clip);
    clip->visible = false;
    pool.push_back(std::move(clip));
    return *pool.back();
}

void FretboardWiring::fretMapsArray() {
    std::vector<Clip*>& list = app_.state.fretboardArr;
    list.assign(kFretButtonCount, nullptr);
    if (Node* content = paneContent(app_, controls::shell::FRETBOARDSCROLLER_G)) {
        collect(*content, fretIdOf, list);
    }
    fretStandIns_.clear();
    for (int id = 0; id < kFretButtonCount; ++id) {
        Clip*& slot = list[static_cast<std::size_t>(id)];
        if (slot == nullptr) {
            slot = &standIn(fretStandIns_, fretButtonName(id));
        }
    }
}

void FretboardWiring::stringsArray() {
    std::vector<Clip*>& list = app_.state.stringsArr;
    list.assign(kStringCount, nullptr);
    if (Node* content = paneContent(app_, controls::shell::TUNERSCROLLER_G)) {
        collect(*content, stringIdOfButton, list);
    }
    stringStandIns_.clear();
    for (int id = 0; id < kStringCount; ++id) {
        Clip*& slot = list[static_cast<std::size_t>(id)];
        if (slot == nullptr) {
            slot = &standIn(stringStandIns_, openStringButtonName(id));
        }
    }
}

void FretboardWiring::setFretboards() {
    const std::vector<Clip*>& list = app_.state.fretboardArr;
    for (std::size_t id = 0; id < list.size(); ++id) {
        Clip& button = *list[id];
        button.id = static_cast<int>(id);
        button.mouseChildren = false;
        button.addListener(EventType::FingerOver, Listener(this, &FretboardWiring::onBtnOverFrets));
        button.addListener(EventType::Press, Listener(this, &FretboardWiring::onBtnOverFrets));
        button.addListener(EventType::FingerOut, Listener(this, &FretboardWiring::onBtnOutGreen));
    }
}

void FretboardWiring::setStrings() {
    const std::vector<Clip*>& list = app_.state.stringsArr;
    NoteTouch* notes = app_.notes;
    for (std::size_t id = 0; id < list.size(); ++id) {
        Clip& button = *list[id];
        button.id = static_cast<int>(id);
        button.mouseChildren = false;
        button.addListener(EventType::FingerOut, Listener(this, &FretboardWiring::onBtnOutGreen));
        button.addListener(EventType::FingerOver, Listener(notes, &NoteTouch::playPickup_Guit));
        button.addListener(EventType::Press, Listener(notes, &NoteTouch::playPickup_Guit));
    }
}

void FretboardWiring::onBtnOverFrets(runtime::Event& touch) {
    if (auto* button = dynamic_cast<Clip*>(touch.currentTarget)) {
        button->gotoAndPlay("GREENOVER");
    }
    app_.notes->onBtnOverHz(touch);
}

void FretboardWiring::onBtnOutGreen(runtime::Event& touch) {
    if (auto* button = dynamic_cast<Clip*>(touch.currentTarget)) {
        button->gotoAndPlay("GREENOUT");
    }
}

void FretboardWiring::killLis() {
    app_.state.killListeners = 1;
    const Listener release(this, &FretboardWiring::onBtnOutGreen);
    for (const std::vector<Clip*>* list : {&app_.state.fretboardArr, &app_.state.stringsArr}) {
        for (Clip* button : *list) {
            button->removeListener(EventType::FingerOut, release);
        }
    }
    app_.lifecycle->GARBAGE_COLLECTION_PAUSE();
}

void FretboardWiring::detachRelease(runtime::Node& button) {
    button.removeListener(EventType::FingerOut, Listener(this, &FretboardWiring::onBtnOutGreen));
}

void FretboardWiring::lockListeners() {
    std::optional<FretboardLayers> layers = fretboardLayersHere(app_);
    if (!layers) {
        return;
    }
    app_.onLayer(layers->base, controls::fretboard::locked)
        .addListener(EventType::Press, Listener(this, &FretboardWiring::lockScale));
    app_.onLayer(layers->base, controls::fretboard::unlocked)
        .addListener(EventType::Press, Listener(this, &FretboardWiring::unlockScale));
}

// The marks show exactly while the neck stands still, as the lock handlers leave them.
void FretboardWiring::showLockControls(bool dragging) {
    std::optional<FretboardLayers> layers = fretboardLayersHere(app_);
    if (!layers) {
        return;
    }
    app_.onLayer(layers->base, controls::fretboard::locked).visible = dragging;
    app_.onLayer(layers->base, controls::fretboard::unlocked).visible = !dragging;
    app_.onLayer(layers->base, controls::fretboard::scrollStopped).visible = !dragging;
    app_.onLayer(layers->base, controls::fretboard::scrollStoppedB).visible = !dragging;
}

// Only the neck pane ever changes its drag setting; the open strings never scroll by finger.
void FretboardWiring::setNeckDragging(bool dragging) {
    app_.controlAs<runtime::ScrollPane>(controls::shell::FRETBOARDSCROLLER_G).dragScrolling =
        dragging;
}

void FretboardWiring::lockScale(runtime::Event&) {
    showLockControls(false);
    stopAllSounds(app_);
    if (onFretboardScreen(app_)) {
        setNeckDragging(false);
    }
    app_.state.LockedOrNot = 0;
}

void FretboardWiring::unlockScale(runtime::Event&) {
    showLockControls(true);
    stopAllSounds(app_);
    if (onFretboardScreen(app_)) {
        setNeckDragging(true);
    }
    app_.state.LockedOrNot = 1;
}

} // namespace plectaro
