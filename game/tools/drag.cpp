/*
 * Enabling picks the axis mapping; each frame then remaps the first finger's movement, scales it
 * and passes the result on.
 */
#include "game/tools/drag.hpp"

#include "engine/time/time.hpp"

namespace {

float& Component(engine::Vec3& v, std::int32_t index) {
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

}  // namespace

Drag::Drag()
    : axisDictionary{{Axis::X, {0}},     {Axis::Y, {1}},     {Axis::Z, {2}},
                     {Axis::XY, {0, 1}}, {Axis::XZ, {0, 2}}, {Axis::YZ, {1, 2}},
                     {Axis::YX, {1, 0}}, {Axis::ZX, {2, 0}}, {Axis::ZY, {2, 1}}} {}

void Drag::OnEnabled() {
    // Copied once here, so a change of _useAxis takes effect at the next enabling.
    indices = axisDictionary.at(_useAxis);
}

// With XZ, a movement of (3, 5) becomes (3, 0, 5); with X alone, the vertical 5 is dropped.
engine::Vec3 Drag::touchRemap(engine::Vec3 deltaPosition) const {
    engine::Vec3 r;
    for (std::size_t i = 0; i < indices.size(); ++i)
        Component(r, indices[i]) = Component(deltaPosition, static_cast<std::int32_t>(i));
    return r;
}

void Drag::OnFrame() {
    if (engine::Input::touchCount() > 0) {
        touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Moved) {
            touchDelta = touchRemap({touch.deltaPosition.x, touch.deltaPosition.y, 0});
            moveOffset = touchDelta * (sensitivity * engine::Time::deltaTime());
        }
        // Only a move or an end changes the offset; in other frames the listeners get the last one
        // again.
        if (touch.phase == engine::TouchPhase::Ended) moveOffset = engine::Vec3::Zero();
    }
    if (!OnDrag.empty()) OnDrag.Invoke(moveOffset);
}
