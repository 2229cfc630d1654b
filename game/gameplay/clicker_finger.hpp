#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class Canvas;
}

// A finger picture that follows the pointer and pulses on every press, also while game time is
// stopped. It shows for a mouse only; on a touch screen the finger itself is seen.
class ClickerFinger : public engine::SceneComponent {
public:
    engine::Ref<engine::Canvas> parentCanvas;  // the canvas the picture is drawn on
    engine::Tween buttonTweener;

    void OnStart() override;
    void OnFrame() override;
};
