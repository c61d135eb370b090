#include "fretboard/fretboard_wiring.hpp"

namespace plectaro {

void FretboardWiring::killLis() {}
void FretboardWiring::detachRelease(runtime::Node&) {}

} // namespace plectaro
