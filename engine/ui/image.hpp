#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A filled rectangle covering its node's UiRect.
class UiImage : public SceneComponent {
public:
    Rgba color = Rgba::White();
    float cornerRadius = 0;  // canvas units
    // Whether a press over the image stops at it (blocks controls beneath and counts as a
    // press on the UI).
    bool raycastTarget = true;
};

}  // namespace engine
