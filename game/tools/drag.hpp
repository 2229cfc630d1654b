#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "game/core/game_manager.hpp"

// Turns the first finger's movement into a world-space offset each frame and hands it to the
// `OnDrag` listeners every frame. `_useAxis` picks which world axes the horizontal and vertical
// finger movement drive.
class Drag : public engine::SceneComponent {
public:
    enum class Axis : std::int32_t {
        X = 0,
        Y = 1,
        Z = 2,
        XY = 3,
        XZ = 4,
        YZ = 5,
        YX = 6,
        ZX = 7,
        ZY = 8
    };

    Drag();

    engine::Touch touch;
    Axis _useAxis = Axis::X;
    float sensitivity = 0.05f;
    engine::Vec3 touchDelta;
    engine::Vec3 moveOffset;
    // Position i names the world component (0 x, 1 y, 2 z) that screen component i drives
    // (0 horizontal, 1 vertical movement).
    std::map<Axis, std::vector<std::int32_t>> axisDictionary;
    std::vector<std::int32_t> indices;
    GameManager::Vector3Delegate OnDrag;

    float Sensitivity() const { return sensitivity; }
    void SetSensitivity(float value) { sensitivity = value; }

    void OnEnabled() override;
    void OnFrame() override;

private:
    engine::Vec3 touchRemap(engine::Vec3 deltaPosition) const;
};
