#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A rectangle laid out inside its parent's rectangle, in canvas units. Anchors are fractions of
// the parent (0..1); when the two anchors meet, `sizeDelta` is the size, otherwise it is added
// to the anchored span. `anchoredPosition` moves the pivot away from the anchors' reference
// point. A node without a UiRect inside a canvas takes its parent's rectangle whole.
class UiRect : public SceneComponent {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Anchors and size for a rectangle stretched over the whole parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace engine
