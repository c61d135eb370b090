#include "core/build_settings.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

// What a build gives when nobody sets an option is the app as it ships: stand-alone, free,
// with the network's live ad units. Only tests ask for the test units.
TEST(BuildSettings, TheBuildDefaultsAreTheShippedApp) {
    const BuildSettings built = BuildSettings::fromBuild();
    EXPECT_EQ(built.INDEPENDANT, 1);
    EXPECT_EQ(built.FREE, 1);
    EXPECT_EQ(built.TEST_ADS, 0) << "a shipped build must not show the test units";
    EXPECT_DOUBLE_EQ(built.REWARD_OFFER_MINUTES, 10);
    EXPECT_DOUBLE_EQ(built.SUBSEQUENT_OFFERS_DELAY_TIME, 2);
    const BuildSettings plain;
    EXPECT_EQ(built.TEST_ADS, plain.TEST_ADS) << "the build and the code agree";
}

} // namespace
} // namespace plectaro
