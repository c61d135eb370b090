#pragma once

#include "model/pitch.hpp"

#include <string>
#include <string_view>

namespace plectaro {

struct NoteNames {
    std::string_view letter;
    std::string_view solfege;
};

// Names of pitch class 0..11 (C = 0) in interface language `lang`.
NoteNames noteNames(int pitchClass, std::string_view lang);

// Everything the four note displays show for one touched pitch.
struct NoteReadout {
    std::string letter;
    std::string solfege;
    std::string hertz;
    std::string landmark;
};

NoteReadout describeNote(PitchIndex p, std::string_view lang);

} // namespace plectaro
