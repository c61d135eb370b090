#include "storm/promises.hpp"
#include "storm/storm.hpp"
#include "support/fretboard_path.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace plectaro::storm {
namespace {

TEST(Storm, TheSameSeedReplaysTheSameEvents) {
    std::ostringstream first, second;
    StormOptions options;
    options.seed = 11;
    options.events = 400;
    options.trace = &first;
    const StormResult a = runStorm(options);
    options.trace = &second;
    const StormResult b = runStorm(options);
    EXPECT_TRUE(a.ok) << a.message;
    EXPECT_EQ(a.eventsRun, 400);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_NE(first.str().find("event 399:"), std::string::npos);
}

TEST(Storm, AFailureNamesTheCommandThatReplaysIt) {
    StormOptions options;
    options.seed = 42;
    StormResult failed;
    failed.ok = false;
    failed.failedAt = 1234;
    EXPECT_EQ(replayCommand(options, failed), "plectaro_storm --seed 42 --events 1235 --trace");
}

TEST(StormNames, FretAndStringNamesFollowTheNamingRule) {
    EXPECT_EQ(writtenFretName(0), "E1Ffb");
    EXPECT_EQ(writtenFretName(21), "E22Dfb");
    EXPECT_EQ(writtenFretName(22), "A1ASHfb");
    EXPECT_EQ(writtenFretName(44), "D1DSHfb");
    EXPECT_EQ(writtenFretName(66), "G1GSHfb");
    EXPECT_EQ(writtenFretName(88), "B1Cfb");
    EXPECT_EQ(writtenFretName(110), "he1Ffb");
    EXPECT_EQ(writtenFretName(131), "he22Dfb");
    EXPECT_EQ(writtenStringName(5), "newGuitarHEVIB");
    EXPECT_NEAR(hertzOf(37), 261.63, 0.01);
}

// The promises themselves must see a broken app: each row breaks one thing in a healthy
// fretboard screen and names the words the report must hold.
struct Breakage {
    const char* what;
    void (*breakIt)(testing::HeadlessApp&);
    const char* reported;
};

void PrintTo(const Breakage& b, std::ostream* out) {
    *out << b.what;
}

class PromisesSee : public ::testing::TestWithParam<Breakage> {};

TEST_P(PromisesSee, TheBreakage) {
    testing::HeadlessApp h;
    testing::openAcoustic(h, modes::E1);
    ASSERT_EQ(checkSteadyState(h, RunFacts{true, false}), "");
    GetParam().breakIt(h);
    EXPECT_NE(checkSteadyState(h, RunFacts{true, false}).find(GetParam().reported),
              std::string::npos)
        << checkSteadyState(h, RunFacts{true, false});
}

INSTANTIATE_TEST_SUITE_P(
    OneAtATime, PromisesSee,
    ::testing::Values(
        Breakage{"both_flags",
                 [](testing::HeadlessApp& h) {
                     h.state().SameNotesOffOn = 1;
                     h.state().MultiNotesOffOn = 1;
                 },
                 "SameNotesOffOn 1 and MultiNotesOffOn 1"},
        Breakage{"stack_entry", [](testing::HeadlessApp& h) { h.state().navStack.push_back(68); },
                 "no screen"},
        Breakage{"short_list", [](testing::HeadlessApp& h) { h.state().fretboardArr.pop_back(); },
                 "131 frets"},
        Breakage{"wrong_id", [](testing::HeadlessApp& h) { h.state().fretboardArr[7]->id = 8; },
                 "fret 7"},
        Breakage{"label", [](testing::HeadlessApp& h) { h.state().guitarName = "Standard"; },
                 "is named"},
        Breakage{"swipe_left_on",
                 [](testing::HeadlessApp& h) {
                     h.stage().addListener(runtime::EventType::Swipe,
                                           runtime::Listener(&h, "stray", [](runtime::Event&) {}));
                 },
                 "swipe"},
        Breakage{"free_during_reward", [](testing::HeadlessApp& h) { h.state().REWARD_ACTIVE = 1; },
                 "FREE 1 while REWARD_ACTIVE 1"},
        Breakage{"resting_in_the_intro",
                 [](testing::HeadlessApp& h) { h.runtime.sequence().gotoAndStop(45); },
                 "rests on position 45"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.what); });

} // namespace
} // namespace plectaro::storm
