#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A point is 1/360 of the reference width, the width of a typical phone in points; touch
// targets are never smaller than 48 points on either side.
inline constexpr float kCanvasUnitsPerPoint = 3;
inline constexpr float kMinTouchTarget = 48 * kCanvasUnitsPerPoint;

// The root of a screen-space UI tree: it covers the whole window. Layouts are authored for a
// portrait reference resolution; the canvas scales by whichever of width or height is the
// tighter fit, so the whole reference area is always visible and the extra room of a wider or
// taller window goes to the anchors.
class Canvas : public SceneComponent {
public:
    Vec2 referenceResolution{1080, 1920};
    // Canvases draw in ascending order; equal orders draw in tree order.
    int sortOrder = 0;

    // Window pixels per canvas unit for the current window size.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units (the window divided by the scale).
    Vec2 size() const;
    // Conversions between window pixels (origin bottom-left) and canvas units (origin
    // bottom-left of the canvas, which is the window's).
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }
};

}  // namespace engine
