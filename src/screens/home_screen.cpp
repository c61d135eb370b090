#include "screens/home_screen.hpp"

namespace plectaro {

void HomeScreen::enter() {}

} // namespace plectaro
