#include "guitars/tuning_menus.hpp"

namespace plectaro {

void TuningMenus::enterPage1() {}
void TuningMenus::enterPage2() {}

} // namespace plectaro
