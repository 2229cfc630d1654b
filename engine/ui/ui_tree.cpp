#include "engine/ui/ui_tree.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

// The canvases of the collection under way, kept from call to call.
std::vector<Canvas*> canvases;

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

// Counts the canvases and the nodes under them in the tree of `node`, shown or hidden.
void CountUi(const SceneNode& node, bool underCanvas, std::size_t& canvasCount,
             std::size_t& nodeCount) {
    if (underCanvas) {
        ++nodeCount;
    } else if (node.GetComponent<Canvas>()) {
        ++canvasCount;
        ++nodeCount;
        underCanvas = true;
    }
    for (int i = 0; i < node.childCount(); ++i)
        CountUi(node.GetChild(i), underCanvas, canvasCount, nodeCount);
}

}  // namespace

void ReserveUiNodes(const Scene& scene, std::vector<UiNodeRect>& out) {
    std::size_t canvasCount = 0, nodeCount = 0;
    for (int i = 0; i < scene.rootCount(); ++i)
        CountUi(scene.GetRoot(i), false, canvasCount, nodeCount);
    canvases.reserve(canvasCount);
    out.reserve(nodeCount);
}

void CollectUiNodes(const Scene& scene, std::vector<UiNodeRect>& out) {
    out.clear();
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
