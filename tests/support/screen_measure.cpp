/*
 * Finds scene nodes by name and measures where meshes and UI land on the screen, for tests that
 * check layout. Both measuring functions start from an inside-out box and grow it point by point,
 * so a box that met no point stays empty. Overlap and Inside then compare the finished boxes.
 */
#include "tests/support/screen_measure.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_tree.hpp"

namespace testing_support {

namespace {

// Start value for both box edges: the first point is smaller than +kFar and larger than -kFar, so
// it becomes min and max at once.
constexpr float kFar = std::numeric_limits<float>::max();

void Grow(engine::ScreenRect& box, engine::Vec2 p) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
}

// Walks up the parents from `node`; a node counts as below itself.
bool Below(const engine::SceneNode& node, const engine::SceneNode& root) {
    for (const engine::SceneNode* n = &node; n; n = n->parent())
        if (n == &root) return true;
    return false;
}

}  // namespace

// Tests the node before its children, so a parent wins over a descendant of the same name.
engine::SceneNode* FindNamed(engine::SceneNode& root, const std::string& name) {
    if (root.name == name) return &root;
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::SceneNode* found = FindNamed(root.GetChild(i), name)) return found;
    return nullptr;
}

engine::SceneNode* FindNamed(const engine::Scene& scene, const std::string& name) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (engine::SceneNode* found = FindNamed(scene.GetRoot(i), name)) return found;
    return nullptr;
}

// Without a main camera the box comes back empty, just as when no mesh is found.
engine::ScreenRect ProjectedBox(const engine::SceneNode& root) {
    engine::ScreenRect box{{kFar, kFar}, {-kFar, -kFar}};
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return box;
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    for (const engine::MeshRenderer* r : renderers)
        for (const engine::MeshVertex& v : engine::GetMesh(r->mesh).vertices) {
            // Mesh vertices are local to their node, so they go to world space before the camera
            // projects them.
            engine::Vec3 p = camera->WorldToScreenPoint(r->node().TransformPoint(v.position));
            Grow(box, {p.x, p.y});
        }
    return box;
}

// Collects the whole scene's UI rectangles, then draws just the wanted nodes into a local quad
// list, which is measured and dropped.
engine::ScreenRect DrawnBox(const engine::Scene& scene, const engine::SceneNode& node,
                            bool withChildren) {
    engine::ScreenRect box{{kFar, kFar}, {-kFar, -kFar}};
    std::vector<engine::UiNodeRect> entries;
    engine::CollectUiNodes(scene, entries);
    std::vector<engine::UiQuad> quads;
    for (const engine::UiNodeRect& e : entries)
        if (e.node == &node || (withChildren && Below(*e.node, node)))
            engine::DrawUiNode(e, engine::UiSystem::font(), quads);
    for (const engine::UiQuad& q : quads) {
        // Fully transparent quads show nothing, so they must not widen the box.
        if (q.color.a <= 0) continue;
        Grow(box, q.min);
        Grow(box, q.max);
    }
    return box;
}

// The comparisons are strict: a box ending at x = 10 and one starting at x = 10 touch but do not
// overlap. An empty box overlaps nothing.
bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Shared edges count as inside. An empty `inner` passes too, so check separately that something
// was drawn.
bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

}  // namespace testing_support
