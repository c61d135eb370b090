#pragma once

#include "artwork/neck_art.hpp"
#include "artwork/neck_geometry.hpp"
#include "platform/runtime/clip.hpp"
#include "platform/services/tone.hpp"

#include <memory>
#include <string_view>

namespace plectaro::artwork {

// The timeline every fret and open-string button shares:
//   1        rest, still, draws nothing
//   2..5     "GREENOVER": frame 2 starts the note, the mark grows, it stays lit at 5
//   6..9     "GREENOUT": the mark fades and the button returns to rest
//   20       the same-note mark, still
namespace note_button {
inline constexpr int kFrames = 20;
inline constexpr int kRest = 1;
inline constexpr int kTouched = 2;
inline constexpr int kLit = 5;
inline constexpr int kRelease = 6;
inline constexpr int kReleaseEnd = 9;
inline constexpr int kHighlighted = 20;
} // namespace note_button

// The mark over a same-note mark that says "this very pitch", hidden until the highlighting
// shows it. Resting or touched, the button drops it again, so a finger leaving a unison
// never leaves a stray ring on an unlit place.
inline constexpr char kUnisonMarkName[] = "unisonMark";

// A button's labelled states without sound or looks.
void addNoteButtonStates(runtime::Clip& button);

std::unique_ptr<runtime::Clip> makeNoteButton(std::string_view name, const neck::Box& box,
                                              services::Tone tone, const NoteButtonLooks& looks);

} // namespace plectaro::artwork
