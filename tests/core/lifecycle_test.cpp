/*
 * Sends activation and deactivation events to the stage of a started app and checks pausing, sound
 * and listeners, then calls the volume and memory operations directly.
 */
#include "core/app_lifecycle.hpp"
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

namespace plectaro {
namespace {

using testing::HeadlessApp;

TEST(Lifecycle, DeactivationPausesUnlessRewardTimeRuns) {
    for (int reward : {0, 1}) {
        HeadlessApp h;
        h.start();
        // Set after start() so that start-up cannot overwrite it. Sound stops in both cases, but
        // only the run without reward time pauses.
        h.state().REWARD_ACTIVE = reward;
        int stopsBefore = h.fakes.sound.stops;
        h.stage().lifecycle(runtime::EventType::Deactivate);
        EXPECT_EQ(h.fakes.sound.stops, stopsBefore + 1);
        EXPECT_EQ(h.runtime.paused(), reward == 0);
        // The Activate listener lives only from deactivation to the next activation, even when
        // nothing was paused, so repeated switches do not pile up listeners.
        EXPECT_EQ(h.stage().listenerCount(runtime::EventType::Activate), 1);
        h.stage().lifecycle(runtime::EventType::Activate);
        EXPECT_FALSE(h.runtime.paused());
        EXPECT_EQ(h.stage().listenerCount(runtime::EventType::Activate), 0);
    }
}

TEST(Lifecycle, PausedAppKeepsItsTimeUntilActivated) {
    HeadlessApp h;
    h.start();
    h.stage().lifecycle(runtime::EventType::Deactivate);
    h.advance(5000);
    EXPECT_EQ(h.position(), 1) << "the intro must not play on in the background";
    h.stage().lifecycle(runtime::EventType::Activate);
    h.advance(100);
    EXPECT_GT(h.position(), 1);
}

TEST(Lifecycle, VolumeOperations) {
    HeadlessApp h;
    h.start();
    h.app->lifecycle->volumeOff();
    EXPECT_DOUBLE_EQ(h.fakes.sound.volume, 0.0);
    // A count of exactly 1 also shows that start-up stopped no sound.
    EXPECT_EQ(h.fakes.sound.stops, 1);
    h.app->lifecycle->volumeEight();
    EXPECT_DOUBLE_EQ(h.fakes.sound.volume, 0.8);
    int before = h.fakes.memory.collections;
    h.app->lifecycle->GARBAGE_COLLECTION_PAUSE();
    EXPECT_EQ(h.fakes.memory.collections, before + 1);
}

} // namespace
} // namespace plectaro
