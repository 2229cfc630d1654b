#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/layout.hpp"

namespace engine {

// What a control learns about the primary pointer while it holds the pointer's press.
struct PointerEvent {
    Vec2 position;    // window pixels
    ScreenRect rect;  // the control's rectangle this frame
    bool over;        // the pointer is inside the control's touch target
};

// The base of everything the pointer can press: buttons, sliders, input fields. A press that
// lands on a control belongs to it until the pointer is released.
class UiControl : public SceneComponent {
public:
    bool interactable = true;

protected:
    friend class UiInput;
    virtual void PointerDown(const PointerEvent& event) { (void)event; }
    virtual void PointerDrag(const PointerEvent& event) { (void)event; }
    virtual void PointerUp(const PointerEvent& event) { (void)event; }
    // The press ended without a release on the control: it went inactive or lost interactable.
    virtual void PointerCanceled() {}
};

}  // namespace engine
