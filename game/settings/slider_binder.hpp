#pragma once

#include <functional>
#include <string>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

// One labelled slider row: a name, a value label and the callback the slider's changes reach.
class SliderBinder : public engine::SceneComponent {
public:
    engine::Ref<engine::UiSlider> slider;
    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> valueText;
    std::function<void(float)> changeValue;

    void Init(const std::string& rowName, float initValue, engine::Vec2 range,
              std::function<void(float)> callback);
    // Bound to the slider's value-changed notification.
    void ValueChange(float value);
    void UpdateGivenValue(float value);

    // 2.5 as "2.5", 3 as "3.0".
    static std::string FormatF1(float value);
    // 2.5 as "02.50", -3.2 as "-03.20".
    static std::string FormatValue(float value);
};
