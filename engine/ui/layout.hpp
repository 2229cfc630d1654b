#pragma once

#include "engine/math/vec.hpp"

namespace engine {

class Canvas;
class SceneNode;
class UiRect;

// A rectangle in window pixels, origin bottom-left.
struct ScreenRect {
    Vec2 min, max;

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // Grown about its centre so that each side is at least `minSide`.
    ScreenRect AtLeast(float minSide) const;
    bool operator==(const ScreenRect&) const = default;
};

// Where UI nodes sit on the window. A node's rectangle comes from its ancestors' rectangles up
// to its canvas, which covers the window; a node's local scale scales its rectangle about its
// pivot (and so everything below it). A canvas inside another canvas is laid out as an ordinary
// node of the outer one.
class UiLayout {
public:
    // The outermost canvas among this node and its ancestors; null outside any canvas.
    static Canvas* CanvasOf(const SceneNode& node);
    // The node's rectangle on the window; the whole window for a node outside any canvas.
    static ScreenRect ScreenRectOf(const SceneNode& node);
    // One node's rectangle inside its parent's. `unit` is window pixels per canvas unit for
    // the node's rect values (see InheritedUnit).
    static ScreenRect Place(const SceneNode& node, const ScreenRect& parent, Vec2 unit);
    // The canvas's scale times the scale of every node between the canvas and this one.
    static Vec2 InheritedUnit(const SceneNode& node);

    // The window point of the rect's pivot.
    static Vec2 ScreenPosition(const UiRect& rect);
    // Moves the rect so its pivot lands on a window point (keeping its anchors and size).
    static void SetScreenPosition(UiRect& rect, Vec2 screenPoint);

    static ScreenRect Window();
};

}  // namespace engine
