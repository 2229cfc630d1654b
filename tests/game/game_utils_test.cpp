/*
 * Pins down the numeric, colour, curve, rotation and UI helpers of GameUtils, edge cases included.
 * The number tests are plain calls with literal results. The node tests share two nodes in a fresh
 * scene, and those about rotation call Frame first, because the turning helpers scale their speed
 * by the time of the last stepped frame. The marker test builds a canvas of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "game/camera/game_utils.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/support/test_world.hpp"

using engine::Quat;
using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;
using Axis = GameUtils::Axis;
using camera_expect::Near;
using camera_expect::SameAngle;
using camera_expect::SameRotation;

namespace {

// Above 180, 360 is subtracted just once, so 540 gives 180. Below -180 nothing is added, and -200
// comes back as it is.
TEST(GameUtilsNumbers, ConvertAngleWrapsOnceAbove180) {
    struct Case {
        float angle, expected;
    };
    for (Case c : {Case{180, 180}, Case{181, -179}, Case{540, 180}, Case{-200, -200}, Case{359, -1},
                   Case{0, 0}})
        EXPECT_EQ(GameUtils::ConvertAngle(c.angle), c.expected) << c.angle;
}

// The value's place in the first range is carried over to the second, which may run backwards: 2
// lies halfway through 1 to 3, and halfway from 10 to 0 is 5. Outside the range the same line goes
// on, so 15 gives 150.
TEST(GameUtilsNumbers, RemapIsLinearAndUnclamped) {
    struct Case {
        float value;
        Vec2 from, to;
        float expected;
    };
    for (Case c : {Case{5, {0, 10}, {0, 100}, 50}, Case{15, {0, 10}, {0, 100}, 150},
                   Case{-5, {0, 10}, {0, 100}, -50}, Case{2, {1, 3}, {10, 0}, 5}})
        EXPECT_FLOAT_EQ(GameUtils::Remap(c.value, c.from, c.to), c.expected) << c.value;
}

// The width of the source range is the divisor, so a range of 2 to 2 divides by zero: (1 - 2) / 0
// is infinite, while (2 - 2) / 0 is not a number.
TEST(GameUtilsNumbers, RemapOfAnEmptyRangeFollowsFloatArithmetic) {
    EXPECT_TRUE(std::isinf(GameUtils::Remap(1, {2, 2}, {0, 1})));
    EXPECT_TRUE(std::isnan(GameUtils::Remap(2, {2, 2}, {0, 1})));
}

// The intensity is an exponent: -2 scales by 2^-2 = 0.25, so red goes from 0.25 to 0.0625. The
// input alpha of 0.3 is not scaled but replaced by 1.
TEST(GameUtilsNumbers, ConvertHdrColorScalesByPowersOfTwoAndIsOpaque) {
    Rgba c{0.25f, 0.5f, 0.1f, 0.3f};
    EXPECT_EQ(GameUtils::ConvertHDRColor(0, c), (Rgba{0.25f, 0.5f, 0.1f, 1}));
    EXPECT_EQ(GameUtils::ConvertHDRColor(1, c), (Rgba{0.5f, 1, 0.2f, 1}));
    EXPECT_EQ(GameUtils::ConvertHDRColor(-2, c), (Rgba{0.0625f, 0.125f, 0.025f, 1}));
}

TEST(GameUtilsNumbers, CombineColorsAveragesEveryComponentAlphaIncluded) {
    std::vector<Rgba> one{{0.2f, 0.4f, 0.6f, 0.8f}};
    EXPECT_EQ(GameUtils::CombineColors(one), one[0]);
    std::vector<Rgba> two{{1, 0, 0, 1}, {0, 0, 1, 0}};
    EXPECT_EQ(GameUtils::CombineColors(two), (Rgba{0.5f, 0, 0.5f, 0.5f}));

    // With no colours the average is 0 / 0 in each component, so a caller needs at least one
    // colour to get a usable result.
    Rgba none = GameUtils::CombineColors({});
    EXPECT_TRUE(std::isnan(none.r) && std::isnan(none.g) && std::isnan(none.b) &&
                std::isnan(none.a));
}

TEST(GameUtilsNumbers, AbbreviateNumberUsesTheLargestThresholdReached) {
    struct Case {
        float number;
        const char* text;
    };
    // The threshold is chosen by magnitude and the sign is kept, so -1500 becomes -1.5K. No suffix
    // lies above B, so 5e12 / 1e9 gives 5000B.
    for (Case c :
         {Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"}, Case{-1500, "-1.5K"},
          Case{-2500, "-2.5K"}, Case{2500000, "2.5M"}, Case{1e9f, "1B"}, Case{5e12f, "5000B"},
          Case{1234567, "1.234567M"}, Case{0.5f, "0.5"}, Case{0, "0"}, Case{-999.25f, "-999.25"}})
        EXPECT_EQ(GameUtils::AbbreviateNumber(c.number), c.text) << c.number;
    EXPECT_EQ(GameUtils::AbbreviateNumber(NAN), "NaN");
}

TEST(GameUtilsNumbers, AbbreviationsHoldTheThreeSuffixesInOrder) {
    std::vector<std::pair<int, std::string>> entries(GameUtils::abbrevations.begin(),
                                                     GameUtils::abbrevations.end());
    EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{
                           {1000, "K"}, {1000000, "M"}, {1000000000, "B"}}));
}

class GameUtilsNodes : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load("utils", [this](engine::Scene& s) {
            trans = &s.CreateNode("trans");
            target = &s.CreateNode("target");
        });
    }
    // Steps one frame so that the helpers read `frameTime` as the frame time.
    void Frame(float frameTime) { world.StepWith(frameTime); }

    TestWorld world;
    SceneNode* trans = nullptr;
    SceneNode* target = nullptr;
};

TEST_F(GameUtilsNodes, CurveBuildersGiveCountPlusOnePointsFromStartToEnd) {
    Vec3 start{2, 1, -4};
    Vec3 end{6, 3, 8};
    target->SetPosition(end);
    const float height = 5;

    // Points are taken at t = i / 4. At index 2 the weights are 0.25, 0.5 and 0.25, at index 1
    // they are 0.5625, 0.375 and 0.0625. The control point here is (0, 8, 2), which puts the
    // middle of the curve at (2, 5, 2).
    auto quadratic = GameUtils::CalculateBeziarCurve(start, *target, 4, height);
    ASSERT_EQ(quadratic.size(), 5u);
    EXPECT_EQ(quadratic.front(), start);
    EXPECT_EQ(quadratic.back(), end);
    Vec3 mid{0, end.y + height, (start.z + end.z) * 0.5f};  // x is 0, not halfway
    EXPECT_TRUE(Near(quadratic[2], start * 0.25f + mid * 0.5f + end * 0.25f));
    EXPECT_TRUE(Near(quadratic[1], start * 0.5625f + mid * 0.375f + end * 0.0625f));

    // The cubic has two control points, one at the z of each end: (0, 8, -4) and (0, 8, 8). At t =
    // 0.5 the weights are 0.125, 0.375, 0.375 and 0.125, giving (1, 6.5, 2).
    auto cubic = GameUtils::CalculateCubicBeziarCurve(start, *target, 4, height);
    ASSERT_EQ(cubic.size(), 5u);
    EXPECT_EQ(cubic.front(), start);
    EXPECT_EQ(cubic.back(), end);
    Vec3 mid1{0, end.y + height, start.z};
    Vec3 mid2{0, end.y + height, end.z};
    EXPECT_TRUE(Near(cubic[2], start * 0.125f + mid1 * 0.375f + mid2 * 0.375f + end * 0.125f));

    auto toNode = GameUtils::CalculateLinearCurve(start, *target, 4);
    auto toPoint = GameUtils::CalculateLinearCurve(start, end, 4);
    ASSERT_EQ(toNode.size(), 5u);
    EXPECT_EQ(toNode, toPoint);
    EXPECT_EQ(toPoint.front(), start);
    EXPECT_EQ(toPoint.back(), end);
    EXPECT_TRUE(Near(toPoint[1], {3, 1.5f, -1}));
}

TEST_F(GameUtilsNodes, CurveBuildersWithNoneOrZeroPoints) {
    Vec3 start{1, 2, 3};
    target->SetPosition({4, 5, 6});
    // Runs all the builders with the same count, as they share one rule for it: n + 1 points, so
    // none for -1 and one for 0.
    auto build = [&](int n) {
        return std::vector<std::vector<Vec3>>{
            GameUtils::CalculateBeziarCurve(start, *target, n, 2),
            GameUtils::CalculateCubicBeziarCurve(start, *target, n, 2),
            GameUtils::CalculateLinearCurve(start, *target, n),
            GameUtils::CalculateLinearCurve(start, Vec3{4, 5, 6}, n)};
    };
    for (const auto& points : build(-1))
        EXPECT_TRUE(points.empty());
    // t = 0 / 0 is not a number, and so is every point made from it.
    for (const auto& points : build(0)) {
        ASSERT_EQ(points.size(), 1u);
        EXPECT_TRUE(std::isnan(points[0].x) && std::isnan(points[0].y) && std::isnan(points[0].z));
    }
}

// With y dropped, the direction (0, 7, 0) becomes zero, and the node overload then leaves the
// rotation alone. The 45° offset is not applied either.
TEST_F(GameUtilsNodes, LookAtANodeStraightAboveOnTheYAxisChangesNothing) {
    trans->SetRotation(Quat::Euler(10, 20, 0));
    Quat before = trans->rotation();
    target->SetPosition({0, 7, 0});
    Frame(0.1f);
    GameUtils::LookAt(*trans, *target, {0, 45, 0}, 100, Axis::Y);
    EXPECT_EQ(trans->rotation(), before);
}

TEST_F(GameUtilsNodes, LookAtANodeDropsTheNamedComponentAndAppliesTheOffsetAfter) {
    target->SetPosition({10, 5, 0});
    Frame(0.1f);
    // speed × frame time ≥ 1 reaches the goal in one call.
    GameUtils::LookAt(*trans, *target, {0, 0, 0}, 10, Axis::Y);
    EXPECT_TRUE(SameRotation(trans->rotation(), Quat::Euler(0, 90, 0)));
    // The offset multiplies on the right, so its pitch and yaw are taken in the frame of the 90°
    // look and not in the world's.
    GameUtils::LookAt(*trans, *target, {20, 30, 0}, 10, Axis::Y);
    EXPECT_TRUE(SameRotation(trans->rotation(), Quat::Euler(0, 90, 0) * Quat::Euler(20, 30, 0)));
    // Dropping x leaves a look straight up along (0, 5, 0).
    GameUtils::LookAt(*trans, *target, {}, 10, Axis::X);
    EXPECT_TRUE(Near(trans->forward(), Vec3::Up()));
    // An unknown axis keeps the direction whole.
    GameUtils::LookAt(*trans, *target, {}, 10, static_cast<Axis>(7));
    EXPECT_TRUE(Near(trans->forward(), Vec3{10, 5, 0}.Normalized()));
}

TEST_F(GameUtilsNodes, RotationRatesUseTheFrameTimeAndStopWithTheTimeScale) {
    target->SetPosition({10, 0, 0});
    Frame(0.1f);
    GameUtils::LookAt(*trans, *target, {}, 5, Axis::Y);  // half of the way
    EXPECT_TRUE(SameAngle(trans->eulerAngles().y, 45));
    // Half of what remains is covered, not half of the whole: from 45 toward 90 the turn stops at
    // 67.5. The turn therefore slows as it nears the goal.
    GameUtils::LookAt(*trans, Quat::Euler(0, 90, 0), 5);
    EXPECT_TRUE(SameAngle(trans->eulerAngles().y, 67.5f));

    // At a time scale of 0 the stepped frame counts as no time, so speed × frame time is 0 and
    // none of the calls below may turn the node.
    engine::Time::SetTimeScale(0);
    Frame(0.1f);
    Quat before = trans->rotation();
    GameUtils::LookAt(*trans, *target, {}, 5, Axis::Y);
    GameUtils::LookAt(*trans, Vec3{0, 0, -10}, 5, Axis::Y);
    GameUtils::FollowRotation(*trans, *target, {0, 90, 0}, 5);
    GameUtils::ObjectRotator(*trans, 90, Axis::Y);
    // The spin rebuilds the rotation from its angles, which may move the last bit only.
    EXPECT_LT(Quat::Angle(trans->rotation(), before), 1e-3f);
}

TEST_F(GameUtilsNodes, LookAtAPointHasNoZeroTestAndAZeroDirectionGivesTheIdentity) {
    trans->SetRotation(Quat::Euler(0, 60, 0));
    Frame(0.1f);
    // Unlike the node overload, this one acts on a zero direction too: dropping y from (0, 3, 0)
    // leaves nothing, and the 60° heading gives way to the identity.
    GameUtils::LookAt(*trans, Vec3{0, 3, 0}, 10, Axis::Y);
    EXPECT_TRUE(SameRotation(trans->rotation(), Quat::Identity()));
    GameUtils::LookAt(*trans, Vec3{0, 3, -4}, 10, Axis::Z);
    EXPECT_TRUE(Near(trans->forward(), Vec3::Up()));
}

TEST_F(GameUtilsNodes, FollowRotationDrawsTowardTheTargetsRotationTimesTheOffset) {
    target->SetRotation(Quat::Euler(0, 40, 0));
    trans->SetPosition({5, 5, 5});
    Frame(0.25f);
    GameUtils::FollowRotation(*trans, *target, {10, 0, 0}, 2);
    Quat goal = Quat::Euler(0, 40, 0) * Quat::Euler(10, 0, 0);
    // 2 × 0.25 s is a step of 0.5, so the node, starting from the identity, ends halfway to the
    // goal. Its position is not drawn along.
    EXPECT_TRUE(SameRotation(trans->rotation(), Quat::Slerp(Quat::Identity(), goal, 0.5f)));
    EXPECT_TRUE(Near(trans->position(), {5, 5, 5}));
}

TEST_F(GameUtilsNodes, ObjectRotatorSpinsOneAxisByTruncatedRemainder) {
    trans->SetLocalEulerAngles({0, 355, 0});
    Frame(0.1f);
    GameUtils::ObjectRotator(*trans, 100, Axis::Y);  // 355 + 10 = 365 → 5
    EXPECT_TRUE(Near(trans->localEulerAngles(), {0, 5, 0}));
    // 5 - 10 gives -5. A truncated remainder keeps the sign, so the angle stays -5, the same
    // heading as 355.
    GameUtils::ObjectRotator(*trans, -100, Axis::Y);
    EXPECT_TRUE(SameAngle(trans->localEulerAngles().y, 355));

    trans->SetLocalEulerAngles({0, 30, 0});
    GameUtils::ObjectRotator(*trans, 50, Axis::Z);
    EXPECT_TRUE(Near(trans->localEulerAngles(), {0, 30, 5}));

    Quat before = trans->localRotation;
    // An axis value of 3 matches no case and leaves the rotation alone, with or without an offset.
    // The comparison is exact, so a rebuild from the angles that moved the last bit would fail.
    GameUtils::ObjectRotator(*trans, 50, static_cast<Axis>(3));
    GameUtils::ObjectRotator(*trans, 50, static_cast<Axis>(3), {10, 10, 10});
    EXPECT_EQ(trans->localRotation, before);
}

TEST_F(GameUtilsNodes, ObjectRotatorWithOffsetTakesTheOtherAnglesFromTheOffset) {
    trans->SetLocalEulerAngles({0, 20, 40});
    Frame(0.1f);
    // 30 × 0.1 s adds 3 to the present yaw of 20. Pitch and roll are overwritten with the offset's
    // 10 and 5, so the roll of 40 is lost.
    GameUtils::ObjectRotator(*trans, 30, Axis::Y, {10, 0, 5});
    EXPECT_TRUE(Near(trans->localEulerAngles(), {10, 23, 5}));

    // On Z the roll offset is not added.
    trans->SetLocalEulerAngles({0, 20, 40});
    GameUtils::ObjectRotator(*trans, 30, Axis::Z, {10, 15, 90});
    EXPECT_TRUE(Near(trans->localEulerAngles(), {10, 15, 43}));

    // On Y a nonzero offset.y is added again on every call.
    trans->SetLocalEulerAngles({0, 0, 0});
    GameUtils::ObjectRotator(*trans, 0, Axis::Y, {0, 5, 0});
    GameUtils::ObjectRotator(*trans, 0, Axis::Y, {0, 5, 0});
    EXPECT_TRUE(Near(trans->localEulerAngles(), {0, 10, 0}));
}

TEST(GameUtilsMarker, FollowAnchoredPositionPutsTheMarkerAtTheFilledEnd) {
    TestWorld world;
    engine::UiRect* bar = nullptr;
    engine::UiRect* stretched = nullptr;
    engine::UiRect* marker = nullptr;
    engine::Canvas* canvas = nullptr;
    world.Load("ui", [&](engine::Scene& s) {
        SceneNode& root = s.CreateNode("canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        bar = &root.CreateChild("bar").AddComponent<engine::UiRect>();
        bar->sizeDelta = {400, 40};
        stretched = &root.CreateChild("full bar").AddComponent<engine::UiRect>();
        stretched->Stretch();
        marker = &bar->node().CreateChild("marker").AddComponent<engine::UiRect>();
        marker->anchoredPosition = {5, 7};
    });

    // On the named axis the marker goes to fill × bar size - offset: 0.25 × 400 - 10 = 90 on x,
    // then 0.5 × 40 - 2 = 18 on y. The other coordinate is kept, and Z changes neither.
    GameUtils::FollowAnchoredPosition(*marker, 0.25f, *bar, 10, Axis::X);
    EXPECT_EQ(marker->anchoredPosition, (Vec2{90, 7}));
    GameUtils::FollowAnchoredPosition(*marker, 0.5f, *bar, 2, Axis::Y);
    EXPECT_EQ(marker->anchoredPosition, (Vec2{90, 18}));
    GameUtils::FollowAnchoredPosition(*marker, 0.5f, *bar, 2, Axis::Z);
    EXPECT_EQ(marker->anchoredPosition, (Vec2{90, 18}));

    // A bar stretched over the canvas is as wide as the canvas.
    GameUtils::FollowAnchoredPosition(*marker, 1, *stretched, 0, Axis::X);
    EXPECT_NEAR(marker->anchoredPosition.x, canvas->size().x, 1e-2);
}

}  // namespace
