/*
 * Provides rotation steps, sampled curves, colour and number conversions, and the placement of a
 * marker on a bar. The look and follow helpers differ in how they form a goal rotation, then share
 * one world-space slerp that multiplies by the frame time itself, so callers pass a plain rate.
 * The rotators write local Euler angles instead. The curve builders share one sampler, which asks
 * a small function for the point at each t.
 */
#include "game/camera/game_utils.hpp"

#include <cmath>

#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "game/camera/float_text.hpp"

using engine::Quat;
using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;

namespace {

// The pointer leads into the caller's vector, so writing through it changes that vector. A value
// outside the enum gives null, which Flatten checks for.
float* Component(Vec3& v, GameUtils::Axis axis) {
    switch (axis) {
        case GameUtils::Axis::X:
            return &v.x;
        case GameUtils::Axis::Y:
            return &v.y;
        case GameUtils::Axis::Z:
            return &v.z;
    }
    return nullptr;
}

// Drops the component named by `axis`; an unknown axis keeps the vector whole.
Vec3 Flatten(Vec3 d, GameUtils::Axis axis) {
    if (float* c = Component(d, axis)) *c = 0;
    return d;
}

// Turns by a share of the angle still left, so the motion slows as it nears the goal.
void SlerpWorldRotation(SceneNode& trans, Quat goal, float speed) {
    trans.SetRotation(Quat::Slerp(trans.rotation(), goal, engine::Time::deltaTime() * speed));
}

// The spun angle on `axis`: truncated remainder, so it keeps the sign of the sum.
float SpunAngle(Vec3 e, float speed, GameUtils::Axis axis) {
    // 350 plus a step of 20 gives 10, while -350 minus 20 gives -10. Component's result is
    // dereferenced unchecked, so callers test KnownAxis first.
    return std::fmod(*Component(e, axis) + engine::Time::deltaTime() * speed, 360.0f);
}

bool KnownAxis(GameUtils::Axis axis) {
    return axis == GameUtils::Axis::X || axis == GameUtils::Axis::Y || axis == GameUtils::Axis::Z;
}

// A rect's laid-out size in canvas units: its share of the parent's rectangle plus its own size.
Vec2 LayoutSize(const engine::UiRect& rect) {
    const SceneNode& node = rect.node();
    const engine::Canvas* canvas = engine::UiLayout::CanvasOf(node);
    float unit = canvas ? canvas->scaleFactor() : 1;
    // A node without a parent is measured against the window.
    engine::ScreenRect parent =
        node.parent() ? engine::UiLayout::ScreenRectOf(*node.parent()) : engine::UiLayout::Window();
    // The parent's rectangle is in screen units, hence the division by the canvas scale. A parent
    // 800 wide at scale 2 spans 400; anchors from 0 to 0.5 take 200 of it, and a sizeDelta of -20
    // leaves 180.
    Vec2 span = parent.size() / unit;
    Vec2 anchors = rect.anchorMax - rect.anchorMin;
    return Vec2{span.x * anchors.x, span.y * anchors.y} + rect.sizeDelta;
}

template <class Point>
std::vector<Vec3> BuildPoints(int smoothPoints, Point point) {
    std::vector<Vec3> points;
    if (smoothPoints < 0) return points;
    points.reserve(static_cast<std::size_t>(smoothPoints) + 1);
    // Both ends are included: a count of 4 gives t = 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i <= smoothPoints; ++i)
        points.push_back(point(static_cast<float>(i) / static_cast<float>(smoothPoints)));
    return points;
}

}  // namespace

Rgba GameUtils::CombineColors(std::span<const Rgba> aColors) {
    Rgba sum{0, 0, 0, 0};
    for (const Rgba& c : aColors)
        sum = sum + c;
    float n = static_cast<float>(aColors.size());
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

// The two old bounds must differ, as their difference is the divisor. From 0..10 onto 20..40, 5
// gives 30, and 15 gives 50, beyond the new range.
float GameUtils::Remap(float OldValue, Vec2 OldRange, Vec2 NewRange) {
    return NewRange.x +
           (OldValue - OldRange.x) * (NewRange.y - NewRange.x) / (OldRange.y - OldRange.x);
}

Rgba GameUtils::ConvertHDRColor(float HDRIntensity, Rgba color) {
    // An intensity of 1 doubles the channels, 0 keeps them and -1 halves them.
    float factor = std::pow(2.0f, HDRIntensity);
    return {color.r * factor, color.g * factor, color.b * factor, 1};
}

// 270 becomes -90, while 180 stays. One turn at most is taken off, so 600 becomes 240, and
// negative angles pass unchanged.
float GameUtils::ConvertAngle(float angle) {
    return angle > 180 ? angle - 360 : angle;
}

// The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is drawn toward
// the middle point without reaching it, unless the ends lie there too.
Vec3 GameUtils::CalculateBazierCurve(float t, Vec3 start, Vec3 mid, Vec3 end) {
    float u = 1 - t;
    return start * (u * u) + mid * (2 * u * t) + end * (t * t);
}

Vec3 GameUtils::CalculateLinearCurve(float t, Vec3 start, Vec3 end) {
    return start + (end - start) * t;
}

// At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8; at 0 and 1 only the start or the end counts.
Vec3 GameUtils::CalculateCubicCurve(float t, Vec3 start, Vec3 mid1, Vec3 mid2, Vec3 end) {
    float u = 1 - t;
    return start * (u * u * u) + mid1 * (3 * u * u * t) + mid2 * (3 * u * t * t) +
           end * (t * t * t);
}

std::vector<Vec3> GameUtils::CalculateBeziarCurve(Vec3 StartPosition, const SceneNode& EndPosition,
                                                  int smoothPoints, float bazierCurveHeight) {
    return BuildPoints(smoothPoints, [&](float t) {
        Vec3 end = EndPosition.position();
        // The height is measured from the end's y, not the start's, and the control point lies at
        // x = 0 whatever the x of the ends.
        Vec3 mid{0, end.y + bazierCurveHeight, (StartPosition.z + end.z) * 0.5f};
        return CalculateBazierCurve(t, StartPosition, mid, end);
    });
}

std::vector<Vec3> GameUtils::CalculateCubicBeziarCurve(Vec3 StartPosition,
                                                       const SceneNode& EndPosition,
                                                       int smoothPoints, float bazierCurveHeight) {
    return BuildPoints(smoothPoints, [&](float t) {
        Vec3 end = EndPosition.position();
        Vec3 mid1{0, end.y + bazierCurveHeight, StartPosition.z};
        // The two control points share one height and stand at the z of the start and of the end.
        Vec3 mid2{0, end.y + bazierCurveHeight, end.z};
        return CalculateCubicCurve(t, StartPosition, mid1, mid2, end);
    });
}

std::vector<Vec3> GameUtils::CalculateLinearCurve(Vec3 StartPosition, const SceneNode& EndPosition,
                                                  int smoothPoints) {
    return BuildPoints(smoothPoints, [&](float t) {
        return CalculateLinearCurve(t, StartPosition, EndPosition.position());
    });
}

std::vector<Vec3> GameUtils::CalculateLinearCurve(Vec3 StartPosition, Vec3 EndPosition,
                                                  int smoothPoints) {
    return BuildPoints(
        smoothPoints, [&](float t) { return CalculateLinearCurve(t, StartPosition, EndPosition); });
}

std::string GameUtils::AbbreviateNumber(float number) {
    // The map ascends, so it is walked backwards to meet the largest threshold first; forwards,
    // 2000000 would stop at "K" and read "2000K".
    for (auto it = abbrevations.rbegin(); it != abbrevations.rend(); ++it) {
        float threshold = static_cast<float>(it->first);
        // The absolute value serves only the comparison, so -1500 gives "-1.5K".
        if (std::fabs(number) >= threshold) return FloatText(number / threshold) + it->second;
    }
    return FloatText(number);
}

void GameUtils::LookAt(SceneNode& trans, Vec3 target, float speed, Axis axis) {
    // Dropping Y, for example, keeps the turn level however high the target is.
    Vec3 d = Flatten(target - trans.position(), axis);
    SlerpWorldRotation(trans, Quat::LookRotation(d), speed);
}

void GameUtils::LookAt(SceneNode& trans, Quat target, float speed) {
    SlerpWorldRotation(trans, target, speed);
}

void GameUtils::LookAt(SceneNode& trans, const SceneNode& target, Vec3 offset, float speed,
                       Axis axis) {
    Vec3 d = Flatten(target.position() - trans.position(), axis);
    // With Y dropped, a target straight above or below leaves no direction to look in.
    if (d.IsZero()) return;
    SlerpWorldRotation(trans, Quat::LookRotation(d) * Quat::Euler(offset), speed);
}

void GameUtils::FollowRotation(SceneNode& trans, const SceneNode& target, Vec3 offset,
                               float speed) {
    SlerpWorldRotation(trans, target.rotation() * Quat::Euler(offset), speed);
}

void GameUtils::ObjectRotator(SceneNode& trans, float speed, Axis axis) {
    if (!KnownAxis(axis)) return;
    // All three angles are read so that the two that do not spin can be written back as they were.
    Vec3 e = trans.localEulerAngles();
    *Component(e, axis) = SpunAngle(e, speed, axis);
    trans.SetLocalEulerAngles(e);
}

void GameUtils::ObjectRotator(SceneNode& trans, float speed, Axis axis, Vec3 offset) {
    if (!KnownAxis(axis)) return;
    // The spin continues from the node's current angle, so no counter is kept between calls; the
    // node's other two angles are replaced by those of the offset.
    float w = SpunAngle(trans.localEulerAngles(), speed, axis);
    Vec3 angles = offset;
    switch (axis) {
        case Axis::X:
            angles.x += w;
            break;
        case Axis::Y:
            angles.y += w;
            break;
        case Axis::Z:
            angles.z = w;  // the roll offset is not added
            break;
    }
    trans.SetLocalEulerAngles(angles);
}

void GameUtils::FollowAnchoredPosition(engine::UiRect& edgeRect, float fillAmount,
                                       const engine::UiRect& fillAmountImage, float endMargin,
                                       Axis axis) {
    Vec2& at = edgeRect.anchoredPosition;
    switch (axis) {
        case Axis::X:
            // A bar 200 wide, filled to 0.25 with a margin of 5, puts the marker at 45. The fill
            // is not clamped, so 1.5 would put it at 295, past the bar's width.
            at = {LayoutSize(fillAmountImage).x * fillAmount - endMargin, at.y};
            break;
        case Axis::Y:
            at = {at.x, LayoutSize(fillAmountImage).y * fillAmount - endMargin};
            break;
        case Axis::Z:
            break;
    }
}
