#pragma once

#include <vector>

#include "engine/ui/layout.hpp"

namespace engine {

class Scene;
class SceneNode;

// One active node of a canvas tree with its rectangle for this frame.
struct UiNodeRect {
    SceneNode* node;
    ScreenRect rect;
    float unit;        // window pixels per canvas unit, with the node's scale
    float canvasUnit;  // window pixels per canvas unit of its canvas alone
};

// Every active node under the active, enabled canvases of `scene`, in draw order: canvases by
// ascending sort order (ties in tree order), each tree depth-first with parents before their
// children. A canvas below another canvas is laid out as part of the outer one.
void CollectUiNodes(const Scene& scene, std::vector<UiNodeRect>& out);
// Gives `out` room for every node under a canvas of `scene`, shown or hidden, so collecting a
// freshly built scene's UI allocates nothing.
void ReserveUiNodes(const Scene& scene, std::vector<UiNodeRect>& out);

}  // namespace engine
