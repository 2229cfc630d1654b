/*
 * Checks how Vibration counts, gives and mutes pulses, and how its mute flag is kept in the
 * preferences. Vibration and Preferences are driven through static calls, so each test creates a
 * TestWorld before it touches them. A request is counted even when no pulse is given, which lets
 * the tests compare the two counters. Where storage matters, Preferences::Reset stands in for a
 * restart, so that the next read shows what was really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/vibration.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "tests/support/full_disk.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(VibrationTest, ADesktopIsNoPhoneSoPulsesAreCountedButNotGiven) {
    TestWorld world;
    EXPECT_FALSE(Vibration::isPhone());
    Vibration::Init();
    Vibration::Success();
    Vibration::Failure();
    Vibration::Failure();
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 1);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).requested, 2);
    EXPECT_EQ(Vibration::count(PulseKind::Success).given, 0);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).given, 0);
}

TEST(VibrationTest, APhoneGivesEveryPulseUnlessMuted) {
    TestWorld world;
    Vibration::SetPhone(true);
    Vibration::Success();
    Vibration::Failure();
    Vibration::SetMuted(true);
    Vibration::Success();
    Vibration::Failure();
    Vibration::SetMuted(false);
    Vibration::Success();
    EXPECT_EQ(Vibration::count(PulseKind::Success).requested, 3);
    EXPECT_EQ(Vibration::count(PulseKind::Success).given, 2);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).requested, 2);
    EXPECT_EQ(Vibration::count(PulseKind::Failure).given, 1);
}

TEST(VibrationTest, AConnectedMotorMakesAPhoneAndRunsForEachGivenPulse) {
    TestWorld world;
    std::vector<int> runs;
    // The motor keeps a reference to the local vector, so it must not be called after this test
    // returns; the empty motor set further down disconnects it.
    Vibration::SetMotor([&runs](int milliseconds) { runs.push_back(milliseconds); });
    EXPECT_TRUE(Vibration::isPhone());
    Vibration::Success();
    Vibration::SetMuted(true);
    Vibration::Failure();
    Vibration::Tick();
    Vibration::SetMuted(false);
    Vibration::Failure();
    Vibration::Tick();
    // A fall's jolt is strong, a move's tick light, and the mute silences both.
    EXPECT_EQ(runs,
              (std::vector<int>{Vibration::kPulseMilliseconds, Vibration::kFailureMilliseconds,
                                Vibration::kTickMilliseconds}));
    // Both ticks are counted as requested, but the first came while muted, so only the second was
    // given and ran the motor.
    EXPECT_EQ(Vibration::count(PulseKind::Tick).requested, 2);
    EXPECT_EQ(Vibration::count(PulseKind::Tick).given, 1);

    // An empty function also takes the phone status away, so the next Success leaves the three
    // recorded runs as they are.
    Vibration::SetMotor({});
    EXPECT_FALSE(Vibration::isPhone());
    Vibration::Success();
    EXPECT_EQ(runs.size(), 3u);
}

TEST(VibrationTest, OnlyAStoredOneMutes) {
    struct Case {
        const char* name;
        bool store;
        int value;
        bool muted;
    };
    for (const Case& c :
         {Case{"absent", false, 0, false}, Case{"zero", true, 0, false}, Case{"one", true, 1, true},
          Case{"two", true, 2, false}, Case{"minus one", true, -1, false}}) {
        SCOPED_TRACE(c.name);
        TestWorld world;
        if (c.store) Preferences::SetInt("mute_vibration", c.value);
        Preferences::Reset();  // as the next process reads it
        EXPECT_EQ(Vibration::muted(), c.muted);
    }
}

TEST(VibrationTest, TheMuteFlagIsStoredAsOneOrZeroAndSurvivesARestart) {
    TestWorld world;
    Vibration::SetMuted(true);
    // The fallback of -5 is neither 0 nor 1, so a flag that was never stored could not pass as
    // either.
    EXPECT_EQ(Preferences::GetInt("mute_vibration", -5), 1);
    Preferences::Reset();
    EXPECT_TRUE(Vibration::muted());
    Vibration::SetMuted(false);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("mute_vibration", -5), 0);
    EXPECT_FALSE(Vibration::muted());
}

TEST(VibrationTest, AMuteFlagThatCannotBeWrittenMutesThisRunOnly) {
    TestWorld world;
    // A first save that succeeds puts the file in place, giving the later comparison an unmuted
    // text to hold against.
    Vibration::SetMuted(false);
    std::string prefs = DataFolder::File("prefs.json");
    std::string before = Files::ReadText(prefs).value();
    {
        testing_support::FullDisk full;
        Vibration::SetMuted(true);
    }
    EXPECT_TRUE(world.Logged("Preferences: not saved", LogLevel::Warning));
    EXPECT_TRUE(Vibration::muted());
    EXPECT_EQ(Files::ReadText(prefs).value(), before);
    // Dropping the values in memory brings back the file's 0, so the mute ends with the run.
    Preferences::Reset();
    EXPECT_FALSE(Vibration::muted());
}

}  // namespace
