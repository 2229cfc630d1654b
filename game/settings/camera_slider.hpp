#pragma once

#include <functional>
#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "game/settings/slider_binder.hpp"

// A slider row of the camera panel with its authored range (x the minimum, y the maximum).
class CameraSlider {
public:
    engine::Vec2 range;
    engine::Ref<SliderBinder> slider;

    void Init(const std::string& rowName, float startValue, std::function<void(float)> onChange) {
        slider->Init(rowName, startValue, range, std::move(onChange));
    }
};
