#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {

// A horizontal slider over its node's UiRect: minimum on the left. Pressing or dragging moves
// the value to the pointer. `onValueChanged` is called with the new value whenever it changes,
// by the pointer or by code, including a change forced by new limits or by `wholeNumbers`.
class UiSlider : public UiControl {
public:
    ResponseList<float> onValueChanged;
    Rgba trackColor{0.8f, 0.8f, 0.8f, 1};
    Rgba fillColor{0.25f, 0.55f, 0.95f, 1};
    Rgba handleColor = Rgba::White();
    float handleSize = 0;  // canvas units; 0 follows the rectangle's height

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    bool wholeNumbers() const { return whole_; }
    // The value as a fraction of the range, 0 at the minimum.
    float normalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    void SetValue(float v) { Apply(v, true); }
    void SetValueWithoutNotify(float v) { Apply(v, false); }

protected:
    void PointerDown(const PointerEvent& event) override { Drag(event); }
    void PointerDrag(const PointerEvent& event) override { Drag(event); }

private:
    void Drag(const PointerEvent& event);
    // Clamps (and rounds) `v` into the limits and stores it; notifies when it changed.
    void Apply(float v, bool notify);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
