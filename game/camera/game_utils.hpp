#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/math/quat.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/rect.hpp"

// Stateless helpers for smooth motion, point lists along curves, colours and number text. The
// rotation helpers read the frame time themselves and change only the node they are given.
class GameUtils {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    GameUtils() = delete;

    // Suffixes for shortened numbers, by threshold, ascending.
    static inline const std::map<std::int32_t, std::string> abbrevations{
        {1000, "K"}, {1000000, "M"}, {1000000000, "B"}};

    // The plain average, alpha included; an empty list gives not-a-number components.
    static engine::Rgba CombineColors(std::span<const engine::Rgba> aColors);
    // Maps linearly from one range to the other without clamping.
    static float Remap(float OldValue, engine::Vec2 OldRange, engine::Vec2 NewRange);
    // Scales r, g, b by 2^HDRIntensity; the result is opaque.
    static engine::Rgba ConvertHDRColor(float HDRIntensity, engine::Rgba color);
    // One wrap step: above 180 degrees becomes negative.
    static float ConvertAngle(float angle);

    // Each builder returns smoothPoints + 1 points for t = i / smoothPoints, or none for a
    // negative count. A node end point is read anew for every point.
    static std::vector<engine::Vec3> CalculateBeziarCurve(engine::Vec3 StartPosition,
                                                          const engine::SceneNode& EndPosition,
                                                          int smoothPoints,
                                                          float bazierCurveHeight);
    static std::vector<engine::Vec3> CalculateCubicBeziarCurve(engine::Vec3 StartPosition,
                                                               const engine::SceneNode& EndPosition,
                                                               int smoothPoints,
                                                               float bazierCurveHeight);
    static std::vector<engine::Vec3> CalculateLinearCurve(engine::Vec3 StartPosition,
                                                          const engine::SceneNode& EndPosition,
                                                          int smoothPoints);
    static std::vector<engine::Vec3> CalculateLinearCurve(engine::Vec3 StartPosition,
                                                          engine::Vec3 EndPosition,
                                                          int smoothPoints);

    // 1500 gives "1.5K": the largest threshold reached divides the number.
    static std::string AbbreviateNumber(float number);

    // Turns `trans` toward the point with the component named by `axis` dropped from the
    // direction, at `speed` per second of frame time.
    static void LookAt(engine::SceneNode& trans, engine::Vec3 target, float speed, Axis axis);
    static void LookAt(engine::SceneNode& trans, engine::Quat target, float speed);
    // As toward a point, then `offset` (degrees) applied after the look; a flattened direction
    // of zero leaves the rotation as it is.
    static void LookAt(engine::SceneNode& trans, const engine::SceneNode& target,
                       engine::Vec3 offset, float speed, Axis axis);
    static void FollowRotation(engine::SceneNode& trans, const engine::SceneNode& target,
                               engine::Vec3 offset, float speed);
    // Spins the local angle on `axis` by `speed` degrees per second of frame time.
    static void ObjectRotator(engine::SceneNode& trans, float speed, Axis axis);
    // The angles come from `offset` except the turning one (with offset added on X and Y).
    static void ObjectRotator(engine::SceneNode& trans, float speed, Axis axis,
                              engine::Vec3 offset);

    // Puts the marker `endMargin` short of the bar's filled end along X or Y, keeping its
    // other coordinate; any other axis leaves it alone. A UI node's local position is its
    // rect's anchored position; the bar's size is its laid-out width or height.
    static void FollowAnchoredPosition(engine::UiRect& edgeRect, float fillAmount,
                                       const engine::UiRect& fillAmountImage, float endMargin,
                                       Axis axis);

private:
    static engine::Vec3 CalculateBazierCurve(float t, engine::Vec3 start, engine::Vec3 mid,
                                             engine::Vec3 end);
    static engine::Vec3 CalculateLinearCurve(float t, engine::Vec3 start, engine::Vec3 end);
    static engine::Vec3 CalculateCubicCurve(float t, engine::Vec3 start, engine::Vec3 mid1,
                                            engine::Vec3 mid2, engine::Vec3 end);
};
