#pragma once

#include "model/pitch.hpp"

#include <string>
#include <string_view>

namespace plectaro {

// The note with its octave in scientific pitch notation: middle C is "C4", the low E string
// "E2", concert A "A4". The letter is the one the letter display shows in `lang`, so the
// sharps and the "H" of the languages that say H for B come out the same in both displays.
std::string scientificPitchName(PitchIndex p, std::string_view lang);

} // namespace plectaro
