#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/signal.hpp"
#include "engine/ui/control.hpp"

namespace engine {

// A control over its node's UiRect: a press and a release on it call `onClick` once. While held
// with the pointer over it, the button's image (a UiImage on the same node) is drawn tinted by
// `pressedTint`; a button that is not interactable is drawn tinted by `disabledTint` and
// ignores the pointer.
class UiButton : public UiControl {
public:
    ResponseList<> onClick;
    Rgba pressedTint{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by the pointer that pressed it, which is still over it.
    bool pressed() const { return pressed_; }
    // The tint its image is drawn with now.
    Rgba tint() const;
    // Calls the bound operations as a click would.
    void Click() { onClick.Invoke(); }

protected:
    void PointerDown(const PointerEvent& event) override { pressed_ = event.over; }
    void PointerDrag(const PointerEvent& event) override { pressed_ = event.over; }
    void PointerUp(const PointerEvent& event) override;
    void PointerCanceled() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
