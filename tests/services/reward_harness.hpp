#pragma once

#include "ad_harness.hpp"

#include <cctype>
#include <gtest/gtest.h>

// The reward as a user meets it: every format loaded, a tuning chosen on menu page 1 with
// the house pick passing the gate, and the offer panel up.
namespace plectaro::testing {

inline std::string textOf(HeadlessApp& h, std::string_view name) {
    return dynamic_cast<runtime::TextField&>(h.control(name)).text();
}

// The standard tuning's button on menu page 1 as this language shows it.
inline void chooseStandardTuning(HeadlessApp& h, bool gatePasses) {
    h.runtime.seedRandom(seedForPick(gatePasses ? kPassingPick : kFailingPick));
    std::string name = "GuitarElectric";
    if (!h.control(name).visible) {
        for (char c : h.state().lang) {
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    h.tap(name);
}

inline void offerOnMenu(HeadlessApp& h) {
    h.startToHome();
    loadAll(h);
    openMenu(h);
    chooseStandardTuning(h, true);
    ASSERT_TRUE(visible(h, "rewardOffer")) << "no offer after a tuning choice";
    ASSERT_EQ(h.position(), 56);
}

// Accepts, watches to the end, closes the video and closes the won notice: the ad-free
// minutes begin on the fretboard.
inline void earnReward(HeadlessApp& h) {
    h.tap("tickBtnYes");
    h.fakes.ads.rewardedVideo->deliverReward();
    h.fakes.ads.rewardedVideo->deliverClosed();
    h.tap("rewardWonNoticeExitBtn");
}

// Back from the fretboard to menu page 1.
inline void backToMenu(HeadlessApp& h) {
    h.tap("GUITAR_BACK_ACOUSTIC");
    ASSERT_EQ(h.position(), 56);
}

} // namespace plectaro::testing
