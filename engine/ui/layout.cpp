/*
 * Turns anchors, pivots and scales into window-pixel rectangles by recursion up the parent chain.
 * ScreenRectOf asks ParentRect for the enclosing rectangle, which calls ScreenRectOf on the parent
 * until the canvas node answers with the window, and Place then does the step for one node. No
 * result is stored, so a query reflects the nodes as they stand and walks the ancestors again.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>

#include "engine/device/screen.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

ScreenRect ParentRect(const SceneNode& node) {
    return node.parent() ? UiLayout::ScreenRectOf(*node.parent()) : UiLayout::Window();
}

// The point inside the parent that the anchors and pivot fix, before `anchoredPosition`.
Vec2 AnchorReference(const UiRect& rect, const ScreenRect& parent) {
    Vec2 size = parent.size();
    Vec2 lo = parent.min + Mul(size, rect.anchorMin);
    Vec2 hi = parent.min + Mul(size, rect.anchorMax);
    return lo + Mul(hi - lo, rect.pivot);
}

}  // namespace

ScreenRect ScreenRect::AtLeast(float minSide) const {
    // A 20 by 100 rectangle with `minSide` 44 becomes 44 by 100, gaining 12 on the left and on the
    // right.
    Vec2 c = center();
    Vec2 half{std::max(size().x, minSide) * 0.5f, std::max(size().y, minSide) * 0.5f};
    return {c - half, c + half};
}

ScreenRect UiLayout::Window() {
    return {{0, 0}, {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

Canvas* UiLayout::CanvasOf(const SceneNode& node) {
    Canvas* outermost = nullptr;
    // The walk goes on to the root instead of stopping at the first canvas, so the last one found
    // is the outermost.
    for (const SceneNode* n = &node; n; n = n->parent())
        if (Canvas* canvas = n->GetComponent<Canvas>()) outermost = canvas;
    return outermost;
}

Vec2 UiLayout::InheritedUnit(const SceneNode& node) {
    const Canvas* canvas = CanvasOf(node);
    if (!canvas) return {1, 1};
    float s = canvas->scaleFactor();
    Vec2 unit{s, s};
    // The node's own scale is left out because Place applies it to the finished rectangle;
    // including it here would count it twice.
    for (const SceneNode* n = node.parent(); n && n != &canvas->node(); n = n->parent())
        unit = Mul(unit, {n->localScale.x, n->localScale.y});
    return unit;
}

ScreenRect UiLayout::ScreenRectOf(const SceneNode& node) {
    const Canvas* canvas = CanvasOf(node);
    // The canvas node fills the window whatever its own UiRect or local scale says.
    if (!canvas || &canvas->node() == &node) return Window();
    return Place(node, ParentRect(node), InheritedUnit(node));
}

ScreenRect UiLayout::Place(const SceneNode& node, const ScreenRect& parent, Vec2 unit) {
    const UiRect* rect = node.GetComponent<UiRect>();
    Vec2 pivot{0.5f, 0.5f};
    ScreenRect placed = parent;
    if (rect) {
        pivot = rect->pivot;
        // With a parent 400 wide, anchors at 0.25 and 0.75, `sizeDelta` 20 and `unit` 2, the span
        // is 200 and the width 240.
        Vec2 span = Mul(parent.size(), rect->anchorMax - rect->anchorMin);
        Vec2 size = span + Mul(rect->sizeDelta, unit);
        Vec2 at = AnchorReference(*rect, parent) + Mul(rect->anchoredPosition, unit);
        placed.min = at - Mul(size, pivot);
        placed.max = placed.min + size;
    }
    Vec2 scale{node.localScale.x, node.localScale.y};
    if (scale == Vec2{1, 1}) return placed;
    Vec2 origin = placed.min + Mul(placed.size(), pivot);
    Vec2 a = origin + Mul(placed.min - origin, scale), b = origin + Mul(placed.max - origin, scale);
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 UiLayout::ScreenPosition(const UiRect& rect) {
    const SceneNode& node = rect.node();
    // The node's own scale is not needed, since scaling about the pivot leaves the pivot in place.
    return AnchorReference(rect, ParentRect(node)) +
           Mul(rect.anchoredPosition, InheritedUnit(node));
}

void UiLayout::SetScreenPosition(UiRect& rect, Vec2 screenPoint) {
    const SceneNode& node = rect.node();
    Vec2 unit = InheritedUnit(node);
    // A zero scale above the node has no inverse, so the rect keeps its position.
    if (unit.x == 0 || unit.y == 0) return;
    Vec2 offset = screenPoint - AnchorReference(rect, ParentRect(node));
    rect.anchoredPosition = {offset.x / unit.x, offset.y / unit.y};
}

}  // namespace engine
