/*
 * Joins the language's note letter to the octave number: pitch 46 gives "A4", pitch 0 in German
 * "H0".
 */
#include "model/scientific_pitch.hpp"

#include "model/note_names.hpp"

#include <cassert>

namespace plectaro {

std::string scientificPitchName(PitchIndex p, std::string_view lang) {
    assert(isPitch(p));
    std::string name(noteNames(pitchClass(p), lang).letter);
    name += std::to_string(octaveNumber(p));
    return name;
}

} // namespace plectaro
