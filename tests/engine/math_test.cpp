#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/scene/scene.hpp"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(QuatTest, EulerAxesFollowTheDocumentedConvention) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
    // Roll, then pitch, then yaw.
    Quat composed = Quat::AngleAxis(30, Vec3::Up()) * Quat::AngleAxis(20, Vec3::Right()) *
                    Quat::AngleAxis(10, Vec3::Forward());
    ExpectNear(Quat::Euler(20, 30, 10) * Vec3{1, 2, 3}, composed * Vec3{1, 2, 3});
}

// The pitch reads back in [-90, 90], the yaw and roll in [0, 360).
TEST(QuatTest, EulerReadBackRanges) {
    struct Case {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},       {{-30, 0, 0}, {-30, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},        {{45, 180, -45}, {45, 180, 315}},
        {{0, 359.5f, 0}, {0, 359.5f, 0}}, {{90, 40, 0}, {90, 40, 0}},
        {{-90, 40, 0}, {-90, 40, 0}},     {{330, 10, 0}, {-30, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        ExpectNear(Quat::Euler(c.in).EulerAngles(), c.out, 2e-3f);
        EXPECT_EQ(Quat::Euler(c.in).EulerYaw(), Quat::Euler(c.in).EulerAngles().y);
    }
}

// Near straight up or down as anywhere else, the angles read back make the same rotation to within
// 0.01 degrees, and the pitch itself is that close to the one given.
TEST(QuatTest, EulerRoundTripHoldsToAHundredthOfADegreeUpToTheVertical) {
    constexpr float kTolerance = 0.01f;
    constexpr float kRadians = kTolerance * 3.14159265f / 180;
    std::vector<float> pitches;
    for (float p = -90; p <= 90; p += 7.5f)
        pitches.push_back(p);
    for (float pole : {-90.0f, 90.0f, 270.0f})
        for (float d = -2; d <= 2; d += 0.01f)
            pitches.push_back(pole + d);
    for (float pitch : pitches)
        for (Vec3 turn : {Vec3{0, 0, 0}, Vec3{0, 37, 0}, Vec3{0, 200, 15}, Vec3{0, 90, 300}}) {
            Vec3 given{pitch, turn.y, turn.z};
            SCOPED_TRACE(testing::Message() << given.x << "," << given.y << "," << given.z);
            Quat q = Quat::Euler(given);
            Vec3 read = q.EulerAngles();
            // Past the vertical the pitch folds back, the yaw and roll turning half round.
            float expected = EulerInReadBackRange(given).x;
            if (std::fabs(expected) > 90) expected = std::copysign(180.0f, expected) - expected;
            EXPECT_NEAR(read.x, expected, kTolerance);
            Quat back = Quat::Euler(read);
            for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()})
                ASSERT_LT((back * axis - q * axis).Length(), kRadians);
        }
}

// A node reads back the angles it was given, in the read-back ranges, while its rotation is the
// one they made; so a spin past 90 degrees of pitch does not fold back.
TEST(NodeEulerTest, GivenAnglesReadBackUntilTheRotationChanges) {
    struct Case {
        Vec3 given, read;
    };
    const Case cases[] = {
        {{120, 0, 0}, {120, 0, 0}},  {{-10, 370, -5}, {-10, 10, 355}}, {{300, 20, 0}, {-60, 20, 0}},
        {{180, 0, 0}, {-180, 0, 0}}, {{90, 725, 0}, {90, 5, 0}},
    };
    Scene scene("euler", 0);
    SceneNode& node = scene.CreateNode("node");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.x << "," << c.given.y << "," << c.given.z);
        node.SetLocalEulerAngles(c.given);
        ExpectNear(node.localEulerAngles(), c.read, 1e-3f);
        ExpectNear(node.localRotation * Vec3{1, 2, 3}, Quat::Euler(c.given) * Vec3{1, 2, 3});
    }

    node.SetLocalEulerAngles({120, 0, 0});
    node.localRotation = Quat::Euler(120, 0, 0);  // the same rotation
    ExpectNear(node.localEulerAngles(), {120, 0, 0});
    node.localRotation = node.localRotation * Quat::AngleAxis(1, Vec3::Up());
    // Read from the rotation: past the vertical the pitch folds back.
    EXPECT_NEAR(node.localEulerAngles().x, 60, 1);
}

TEST(QuatTest, LookRotationFromToAndSlerp) {
    Vec3 dir = Vec3{1, 1, 0}.Normalized();
    ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
    ExpectNear(Quat::LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());
    EXPECT_EQ(Quat::LookRotation(Vec3{0, 0, 1e-6f}), Quat::Identity());  // counts as zero

    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Forward()) * Vec3::Right(),
               Vec3::Forward());
    ExpectNear(Quat::FromToRotation(Vec3::Up(), Vec3::Down()) * Vec3::Up(), Vec3::Down());
    // Nearly opposite directions still land on the target, not merely on the opposite.
    Vec3 almostDown = Vec3{1e-3f, -1, 0}.Normalized();
    ExpectNear(Quat::FromToRotation(Vec3::Up(), almostDown) * Vec3::Up(), almostDown, 1e-5f);

    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 350, 0);
    EXPECT_NEAR(Quat::Slerp(a, b, 0.5f).EulerAngles().y, 0, 1e-3);  // the short way
    EXPECT_NEAR(Quat::Angle(a, b), 20, 1e-3);
    EXPECT_EQ(Quat::Slerp(a, b, 2), Quat::Slerp(a, b, 1));
}

TEST(VecTest, ZeroThresholdAndNormalize) {
    EXPECT_TRUE((Vec3{1e-6f, 0, 0}).IsZero());
    EXPECT_FALSE((Vec3{1e-4f, 0, 0}).IsZero());
    EXPECT_EQ((Vec3{1e-6f, 0, 0}).Normalized(), Vec3::Zero());
    EXPECT_FLOAT_EQ((Vec3{3, 4, 0}).Normalized().Length(), 1);
}

}  // namespace
