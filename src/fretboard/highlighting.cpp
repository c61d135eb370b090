#include "fretboard/highlighting.hpp"

namespace plectaro {

void Highlighting::highlightFret(int) {}
void Highlighting::highlightString(int) {}

} // namespace plectaro
