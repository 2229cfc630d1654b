#pragma once

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/signal.hpp"

namespace engine {

// A control over its node's UiRect: a press and a release on it call `onClick` once. While held
// the button's image (a UiImage on the same node) is drawn tinted by `pressedTint`; a button
// that is not interactable is drawn tinted by `disabledTint` and ignores the pointer.
class UiButton : public SceneComponent {
public:
    ResponseList<> onClick;
    bool interactable = true;
    Rgba pressedTint{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down by the pointer that pressed it, which is still over it.
    bool pressed() const { return pressed_; }
    // Calls the bound operations as a click would.
    void Click() { onClick.Invoke(); }

private:
    friend class UiInput;
    bool pressed_ = false;
};

}  // namespace engine
