#include "engine/ui/ui_tree.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

void FindCanvases(SceneNode& node, std::vector<Canvas*>& out) {
    if (!node.activeSelf()) return;
    if (Canvas* canvas = node.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;
    }
    for (int i = 0; i < node.childCount(); ++i)
        FindCanvases(node.GetChild(i), out);
}

// `unit` is what the node's rect values are multiplied by: the canvas scale times the scale of
// the ancestors below the canvas.
void Collect(SceneNode& node, const ScreenRect& parent, Vec2 unit, float canvasUnit,
             std::vector<UiNodeRect>& out) {
    if (!node.activeSelf()) return;
    ScreenRect rect = UiLayout::Place(node, parent, unit);
    Vec2 childUnit{unit.x * node.localScale.x, unit.y * node.localScale.y};
    out.push_back({&node, rect, childUnit.y, canvasUnit});
    for (int i = 0; i < node.childCount(); ++i)
        Collect(node.GetChild(i), rect, childUnit, canvasUnit, out);
}

}  // namespace

void CollectUiNodes(const Scene& scene, std::vector<UiNodeRect>& out) {
    out.clear();
    static std::vector<Canvas*> canvases;
    canvases.clear();
    for (int i = 0; i < scene.rootCount(); ++i)
        FindCanvases(scene.GetRoot(i), canvases);
    // An insertion sort: stable like std::stable_sort, without its scratch memory.
    auto bySortOrder = [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; };
    for (auto it = canvases.begin(); it != canvases.end(); ++it)
        std::rotate(std::upper_bound(canvases.begin(), it, *it, bySortOrder), it, it + 1);
    const ScreenRect window = UiLayout::Window();
    for (Canvas* canvas : canvases) {
        SceneNode& root = canvas->node();
        float unit = canvas->scaleFactor();
        out.push_back({&root, window, unit, unit});
        for (int i = 0; i < root.childCount(); ++i)
            Collect(root.GetChild(i), window, {unit, unit}, unit, out);
    }
}

}  // namespace engine
