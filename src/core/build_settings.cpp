#include "core/build_settings.hpp"

namespace plectaro {

BuildSettings BuildSettings::fromBuild() {
    BuildSettings s;
    s.INDEPENDANT = PLECTARO_INDEPENDANT;
    s.FREE = PLECTARO_FREE;
    s.TEST_ADS = PLECTARO_TEST_ADS;
    s.REWARD_OFFER_MINUTES = PLECTARO_REWARD_OFFER_MINUTES;
    s.SUBSEQUENT_OFFERS_DELAY_TIME = PLECTARO_SUBSEQUENT_OFFERS_DELAY_TIME;
    s.debugPanel = PLECTARO_DEBUG_PANEL != 0;
    return s;
}

} // namespace plectaro
