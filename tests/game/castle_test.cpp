/*
 * Builds castles of stacked sections and checks which section a swipe turns, how far, and how
 * jumps pass the turn on to the next one. A swipe goes out through the GameEvents signal; a
 * section that is not frozen answers with a quarter turn that runs over several steps. The castle
 * keeps one section free at a time, chosen by its start index, and UpgradeIndex moves that choice
 * upwards. Each scene needs a step after loading before swipes are sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/game_events.hpp"
#include "game/gameplay/castle.hpp"
#include "game/gameplay/tower.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Yaw difference folded into (-180, 180].
float YawDelta(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one fold is
    // enough: from 300 to 30 gives -270, which becomes 90.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

class CastleTest : public ::testing::Test {
protected:
    // A castle of `count` stacked sections; section i starts turned by startYaws[i] if given.
    void Build(int count, int startIndex = 1, std::vector<float> startYaws = {}) {
        world.Load("castle", [=, this](Scene& s) {
            SceneNode& root = s.CreateNode("Castle");
            Castle& c = root.AddComponent<Castle>();
            // The index has to be set before the first step, when the castle picks the section to
            // free.
            c.startIndex = startIndex;
            castle = c;
            for (int i = 0; i < count; ++i) {
                SceneNode& section = root.CreateChild("Section " + std::to_string(i));
                section.localPosition = {0, 2.0f * static_cast<float>(i), 0};
                if (i < static_cast<int>(startYaws.size()))
                    section.SetLocalEulerAngles({0, startYaws[static_cast<std::size_t>(i)], 0});
                // Sections are appended, so a test that builds more than once must clear the list
                // first, or the indices would still name the earlier castle's sections.
                towers.push_back(section.AddComponent<Tower>());
            }
        });
        world.Step();
    }
    SceneNode& Section(int i) { return towers[static_cast<std::size_t>(i)]->node(); }
    Quat Rotation(int i) { return Section(i).localRotation; }

    // At 0.05 s a step, a turn of 0.15 s takes three steps; the tests step four times to be past
    // its end.
    TestWorld world{0.05f};
    Ref<Castle> castle;
    std::vector<Ref<Tower>> towers;
};

TEST_F(CastleTest, OnlyTheSectionAtStartIndexTurnsOnASwipe) {
    Build(4);
    std::vector<Quat> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(Rotation(i));
    GameEvents::InvokeSwipe(true);
    world.Step(4);
    for (int i = 0; i < 4; ++i) {
        float turned = Quat::Angle(before[static_cast<std::size_t>(i)], Rotation(i));
        EXPECT_NEAR(turned, i == 1 ? 90.0f : 0.0f, 0.01f) << "section " << i;
        EXPECT_EQ(towers[static_cast<std::size_t>(i)]->freeze, i != 1) << "section " << i;
    }
}

TEST_F(CastleTest, ASwipeTurnsAQuarterTurnAndLeavesPitchAndRollAtZero) {
    struct Case {
        float startYaw;
        bool isRight;
        float expectedDelta;
    };
    // A right swipe lowers the yaw by 90 and a left one raises it. The start at 300 makes the turn
    // cross 360, ending at 30.
    for (const Case& c :
         {Case{0, true, -90}, Case{30, true, -90}, Case{30, false, 90}, Case{300, false, 90}}) {
        towers.clear();
        Build(2, 1, {0, c.startYaw});
        GameEvents::InvokeSwipe(c.isRight);
        world.Step(4);
        Vec3 euler = Section(1).localEulerAngles();
        EXPECT_NEAR(YawDelta(c.startYaw, euler.y), c.expectedDelta, 0.01f) << c.startYaw;
        EXPECT_NEAR(YawDelta(0, euler.x), 0, 0.01f);
        EXPECT_NEAR(YawDelta(0, euler.z), 0, 0.01f);
        EXPECT_FALSE(towers[1]->isRotating);
    }
}

TEST_F(CastleTest, ASecondSwipeDuringTheTurnIsIgnoredAndTheNextOneAfterItIsTaken) {
    Build(2);
    Quat start = Rotation(1);
    GameEvents::InvokeSwipe(true);
    world.Step(2);  // 0.1 s into a 0.15 s turn
    EXPECT_TRUE(towers[1]->isRotating);
    GameEvents::InvokeSwipe(true);
    // Six steps in all make 0.3 s, long enough for two turns, so a swipe that was queued instead
    // of dropped would show up as 180.
    world.Step(4);
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 90, 0.01f);
    EXPECT_FALSE(towers[1]->isRotating);

    GameEvents::InvokeSwipe(true);
    world.Step(4);
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 180, 0.01f);
}

TEST_F(CastleTest, FourRightSwipesBringASectionBackToWhereItStarted) {
    Build(2, 1, {0, 45});
    Quat start = Rotation(1);
    for (int i = 0; i < 4; ++i) {
        GameEvents::InvokeSwipe(true);
        world.Step(4);
    }
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 0, 0.05f);
}

TEST_F(CastleTest, AJumpDuringATurnFreezesTheSectionAndTheTurnStillEnds) {
    Build(3);
    Quat start = Rotation(1);
    GameEvents::InvokeSwipe(false);
    world.Step(1);
    // The jump freezes the current section and frees the one above. Freezing keeps out new swipes
    // but does not stop a turn under way.
    castle->UpgradeIndex();
    EXPECT_TRUE(towers[1]->freeze);
    EXPECT_FALSE(towers[2]->freeze);
    world.Step(4);
    EXPECT_FALSE(towers[1]->isRotating);
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 90, 0.01f);

    // The frozen section stays put; the freed one above takes the next swipe.
    Quat above = Rotation(2);
    GameEvents::InvokeSwipe(false);
    world.Step(4);
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 90, 0.01f);
    EXPECT_NEAR(Quat::Angle(above, Rotation(2)), 90, 0.01f);
}

TEST_F(CastleTest, ASectionDisabledAndEnabledAgainNoLongerAnswersSwipes) {
    Build(2);
    Quat start = Rotation(1);
    towers[1]->SetEnabled(false);
    towers[1]->SetEnabled(true);
    world.Step();
    GameEvents::InvokeSwipe(true);
    world.Step(4);
    // The section is not frozen, so what keeps it still is that enabling it again does not bring
    // back its answer to swipes.
    EXPECT_FALSE(towers[1]->freeze);
    EXPECT_NEAR(Quat::Angle(start, Rotation(1)), 0, 0.01f);
}

TEST_F(CastleTest, FiveSectionsFromIndexOneAllowExactlyFiveJumps) {
    Build(5);
    int jumps = 0;
    // The cap on jumps ends the loop should CanJump stay true.
    while (castle->CanJump() && jumps < 10) {
        castle->UpgradeIndex();
        ++jumps;
        // After four jumps the index is 5, one past the last section, so none is free. CanJump
        // still allows the fifth jump, since it accepts an index equal to the number of sections.
        if (jumps == 4) {
            for (const auto& t : towers)
                EXPECT_TRUE(t->freeze);
        }
    }
    EXPECT_EQ(jumps, 5);
    EXPECT_EQ(castle->startIndex, 6);
}

TEST_F(CastleTest, AStartIndexOutsideTheSectionsIsReportedAndFreesNothing) {
    for (int startIndex : {-1, 3, 7}) {
        towers.clear();
        Build(3, startIndex);
        EXPECT_TRUE(world.Logged("Castle 'Castle'", LogLevel::Error)) << startIndex;
        for (const auto& t : towers)
            EXPECT_TRUE(t->freeze) << startIndex;
        // CanJump compares with the upper end alone: -1 and 3 pass, 7 does not.
        EXPECT_EQ(castle->CanJump(), startIndex <= 3) << startIndex;
        // Without this the next index would find the error logged for this one.
        Log::ClearCaptured();
    }
}

TEST_F(CastleTest, SectionsAreListedBottomToTopIncludingNestedOnesButNotInactiveOnes) {
    world.Load("castle", [this](Scene& s) {
        SceneNode& root = s.CreateNode("Castle");
        castle = root.AddComponent<Castle>();
        SceneNode& low = root.CreateChild("low");
        low.AddComponent<Tower>();
        // A nested section comes right after its parent and before the parent's next sibling, so
        // the order follows the hierarchy depth first.
        low.CreateChild("nested").AddComponent<Tower>();
        SceneNode& off = root.CreateChild("off");
        off.SetActive(false);
        off.AddComponent<Tower>();
        root.CreateChild("top").AddComponent<Tower>();
    });
    world.Step();
    std::vector<std::string> names;
    for (const auto& t : castle->towerParts)
        names.push_back(t->node().name);
    EXPECT_EQ(names, (std::vector<std::string>{"low", "nested", "top"}));
}

}  // namespace
