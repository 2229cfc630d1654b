/*
 * Gives the camera tests comparisons for positions, angles and rotations that allow for float
 * rounding. Each returns an assertion result whose failure text carries the values or the
 * difference, so it can be used directly inside EXPECT_TRUE.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"

// Comparisons for placements that went through float rotation math.
namespace camera_expect {

inline constexpr float kTolerance = 1e-3f;

inline ::testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected,
                                       float tolerance = kTolerance) {
    // The tolerance holds for each axis, not for the distance. A NaN fails, as every comparison
    // with it is false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// Angles in degrees that name the same direction, whatever their turn count.
inline ::testing::AssertionResult SameAngle(float actual, float expected,
                                            float tolerance = kTolerance) {
    // The remainder lies between -180 and 180, so 270 against -90 differs by 360 and gives 0.
    float d = std::remainder(actual - expected, 360.0f);
    if (std::fabs(d) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

inline ::testing::AssertionResult SameRotation(engine::Quat actual, engine::Quat expected,
                                               float toleranceDegrees = 0.1f) {
    // Measured in degrees, with a default limit of 0.1 rather than kTolerance.
    float angle = engine::Quat::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the rotations differ by " << angle << " degrees";
}

}  // namespace camera_expect
