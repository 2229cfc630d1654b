#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

// Spins its object about one of its own axes, `Speed` degrees per second of game time.
class ObjectRotator : public engine::SceneComponent {
public:
    enum class Axis : std::int32_t { X = 0, Y = 1, Z = 2 };

    Axis _axis = Axis::Y;
    float Speed = 0;

    void OnFrame() override;
};
