#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

class Scene;
class UiControl;
class UiInputField;

// Routes the primary pointer (the mouse, or the first finger) and the keyboard to the UI of
// the active scene, once per frame before game code runs. A press goes to the top-most thing
// under the pointer: a control (its touch target grown to kMinTouchTarget) or an image that is
// a raycast target; the control that takes it is the nearest one on that node or its
// ancestors. A press that lands on the UI belongs to the UI until it is released.
class UiInput {
public:
    // True from the frame the primary pointer went down over the UI through the frame it came
    // up. Gameplay that reads the pointer ignores such presses, so a tap on a button is never
    // also a tap or a stroke on the game.
    static bool PointerOverUi() { return overUi_; }
    // The control that holds the current press, if any.
    static UiControl* pressedControl() { return pressed_.get(); }
    // The field that takes typed text, if any; the backend turns text input on while one is.
    static UiInputField* focusedField() { return focused_.get(); }

    static void Update(const Scene* scene);
    static void Reset();

private:
    static void Press(const Scene& scene, Vec2 at);
    static void Drag(Vec2 at);
    static void Release(Vec2 at);
    static void Type();
    static void DropStaleTargets();
    // The top-most raycast target under `at`, and the control that takes a press on it.
    static bool HitTest(Vec2 at, UiControl*& control);

    static inline Ref<UiControl> pressed_;
    static inline Ref<UiInputField> focused_;
    static inline bool overUi_ = false;
    static inline bool pressEnded_ = false;
    static inline std::vector<UiNodeRect> nodes_;
    static inline std::uint64_t roomFor_ = 0;  // the serial of the scene nodes_ has room for
};

}  // namespace engine
