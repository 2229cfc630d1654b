#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

// Turns finger strokes longer than `minSwipeDistance` into left and right swipes, judged when
// the press ends; each direction can be switched off on its own.
class TouchController : public engine::SceneComponent {
public:
    engine::Vec2 touchStartPos;
    engine::Vec2 touchEndPos;
    float minSwipeDistance = 300;
    bool canSwipeLeft = false;
    bool canSwipeRight = false;

    void OnFrame() override;
};
