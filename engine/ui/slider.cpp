/*
 * Keeps a number within two limits: the setters and pointer drags all pass through Apply, which
 * clamps, rounds if asked, stores and notifies.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float UiSlider::normalizedValue() const {
    // Equal limits give 0 instead of dividing by zero; limits 10 and 0 with value 7.5 give 0.25.
    return max_ == min_ ? 0 : Clamp01((value_ - min_) / (max_ - min_));
}

void UiSlider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Apply(value_, true);
}

void UiSlider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Apply(value_, true);
}

void UiSlider::SetWholeNumbers(bool whole) {
    if (whole == whole_) return;
    whole_ = whole;
    Apply(value_, true);
}

void UiSlider::Apply(float v, bool notify) {
    if (std::isnan(v)) return;
    // The limits may stand in either order, so they are sorted for Clamp.
    v = Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.Invoke(value_);
}

void UiSlider::Drag(const PointerEvent& event) {
    float width = event.rect.size().x;
    if (width <= 0) return;
    float t = Clamp01((event.position.x - event.rect.min.x) / width);
    SetValue(Lerp(min_, max_, t));
}

}  // namespace engine
