/*
 * Ties a slider to its value label and one callback. Slider changes arrive through ValueChange,
 * while UpdateGivenValue moves the slider from code and then updates the label and runs the
 * callback itself.
 */
#include "game/settings/slider_binder.hpp"

#include <cmath>
#include <cstdio>

#include "engine/scene/node.hpp"

std::string SliderBinder::FormatF1(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

std::string SliderBinder::FormatValue(float value) {
    char buffer[64];
    // The width of 5 counts the point and decimals, so the sign is added separately: formatted
    // directly, -3.2 would give "-3.20" without the leading zero.
    std::snprintf(buffer, sizeof buffer, "%05.2f", std::fabs(static_cast<double>(value)));
    return (value < 0 ? "-" : "") + std::string(buffer);
}

void SliderBinder::Init(const std::string& rowName, float initValue, engine::Vec2 range,
                        std::function<void(float)> callback) {
    // The row may sit on a screen that is not shown yet.
    slider = node().GetComponentInChildren<engine::UiSlider>(true);
    changeValue = std::move(callback);
    nameText->text = rowName;
    valueText->text = FormatF1(initValue);
    slider->SetMinValue(range.x);
    slider->SetMaxValue(range.y);
    slider->SetValue(initValue);
}

void SliderBinder::ValueChange(float value) {
    valueText->text = FormatValue(value);
    // Calling an empty std::function throws, so a row without a callback only updates its label.
    if (changeValue) changeValue(value);
}

void SliderBinder::UpdateGivenValue(float value) {
    slider->SetValue(value);
    valueText->text = FormatValue(value);
    if (changeValue) changeValue(value);
}
