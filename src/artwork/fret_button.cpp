/*
 * Builds the neck's touch buttons as 20-frame clips whose playhead position is their state.
 * makeNoteButton first lays down labels, stops and frame actions through addNoteButtonStates, then
 * adds the tone, the looks and the hidden unison mark that those actions look up by name.
 */
#include "artwork/fret_button.hpp"

#include <string>

namespace plectaro::artwork {

void addNoteButtonStates(runtime::Clip& button) {
    using namespace note_button;
    button.addLabel("GREENOVER", kTouched);
    button.addLabel("GREENOUT", kRelease);
    button.stopAt(kRest);
    button.stopAt(kLit);
    // Frame 9 has no stop, so this jump ends the fade; without it the playhead would run on
    // through 10 to 19 and halt highlighted at 20.
    button.addFrameAction(kReleaseEnd, [](runtime::Clip& c) { c.gotoAndStop(kRest); });
    button.stopAt(kHighlighted);
    auto dropUnisonMark = [](runtime::Clip& c) {
        // A clip given only its states has no mark, hence the test.
        if (runtime::Node* mark = c.child(kUnisonMarkName)) {
            mark->visible = false;
        }
    };
    button.addFrameAction(kRest, dropUnisonMark);
    button.addFrameAction(kTouched, dropUnisonMark);
}

std::unique_ptr<runtime::Clip> makeNoteButton(std::string_view name, const neck::Box& box,
                                              services::Tone tone, const NoteButtonLooks& looks) {
    using namespace note_button;
    auto button = std::make_unique<runtime::Clip>(std::string(name), kFrames);
    button->x = box.x;
    button->y = box.y;
    button->width = box.w;
    button->height = box.h;
    button->mouseChildren = false;
    button->buttonMode = true;
    addNoteButtonStates(*button);
    button->setFrameTone(kTouched, tone);
    button->setFrameLook(kTouched, kLit, looks.touched);
    button->setFrameLook(kRelease, kReleaseEnd, looks.fading);
    button->setFrameLook(kHighlighted, kHighlighted, looks.highlighted);
    auto& mark = button->add<runtime::Node>(kUnisonMarkName);
    mark.width = box.w;
    mark.height = box.h;
    mark.look = looks.unison;
    mark.mouseEnabled = false;
    mark.visible = false;
    return button;
}

} // namespace plectaro::artwork
