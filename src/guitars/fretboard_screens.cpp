#include "guitars/fretboard_screens.hpp"

namespace plectaro {

void FretboardScreens::enterElectric() {}
void FretboardScreens::enterAcoustic() {}
void FretboardScreens::capoE() {}

} // namespace plectaro
