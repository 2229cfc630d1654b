/*
 * Turns mouse button 0 and the keyboard into calls on UI controls, once per Update. Press collects
 * the scene's nodes, hit-tests them and remembers the control it found; Drag and Release then go
 * to that control wherever the pointer has moved. A field left focused by its release receives the
 * typing until its edit ends. Handlers run inside Guarded, and `pressed_` or `focused_` is cleared
 * before the call that ends a press or an edit.
 */
#include "engine/ui/ui_input.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/guard.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"

namespace engine {

namespace {

UiControl* LiveControlOn(const SceneNode& node) {
    for (const auto& c : node.components())
        if (auto* control = dynamic_cast<UiControl*>(c.get());
            control && control->isActiveAndEnabled())
            return control;
    return nullptr;
}

bool IsRaycastImage(const SceneNode& node) {
    for (const auto& c : node.components())
        if (auto* image = dynamic_cast<UiImage*>(c.get());
            image && image->raycastTarget && image->isActiveAndEnabled())
            return true;
    return false;
}

ScreenRect TouchTarget(const ScreenRect& rect, float canvasUnit) {
    return rect.AtLeast(kMinTouchTarget * canvasUnit);
}

PointerEvent EventFor(const UiControl& control, Vec2 at) {
    const SceneNode& node = control.node();
    // Measured anew instead of taken from `nodes_`, which dates from the last press, so a control
    // that moves during a drag gets its present rectangle.
    ScreenRect rect = UiLayout::ScreenRectOf(node);
    const Canvas* canvas = UiLayout::CanvasOf(node);
    float unit = canvas ? canvas->scaleFactor() : 1;
    return {at, rect, TouchTarget(rect, unit).Contains(at)};
}

}  // namespace

void UiInput::Update(const Scene* scene) {
    // A press that ended last frame stops counting as over the UI now.
    if (pressEnded_) {
        overUi_ = false;
        pressEnded_ = false;
    }
    // Done before any input is read, so a control disabled since the last frame gets
    // PointerCanceled instead of another drag or a release.
    DropStaleTargets();
    // In the frame a scene is loaded, so no press in its play makes room.
    if (scene && scene->serial() != roomFor_) {
        ReserveUiNodes(*scene, nodes_);
        roomFor_ = scene->serial();
    }

    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    const Vec2 at = Input::mousePosition();
    // Down and up in one frame: held means an old press ended before a new one began.
    if (up && held) Release(at);
    if (down) {
        if (scene) {
            Press(*scene, at);
        } else {
            overUi_ = false;
            pressed_ = nullptr;
        }
    }
    // PointerDown has already reported the position in the frame of the press, so dragging starts
    // one frame later.
    if (held && !down) Drag(at);
    // A tap shorter than a frame has down and up without held: Press has run above and this ends
    // it in the same Update.
    if (up && !held) Release(at);
    Type();
}

void UiInput::Press(const Scene& scene, Vec2 at) {
    pressEnded_ = false;
    pressed_ = nullptr;
    CollectUiNodes(scene, nodes_);
    UiControl* control = nullptr;
    overUi_ = HitTest(at, control);
    // The old edit ends before the new control hears of the press, even when the press hits
    // nothing. A press on the focused field itself keeps the edit going.
    if (UiInputField* field = focused_.get(); field && field != control) {
        focused_ = nullptr;
        Guarded(field, "onEndEdit", [&] { field->EndEdit(); });
    }
    // A control that is not interactable gets no events, yet the press still counts as over the
    // UI.
    if (!control || !control->interactable) return;
    pressed_ = control;
    PointerEvent event = EventFor(*control, at);
    Guarded(control, "PointerDown", [&] { control->PointerDown(event); });
}

void UiInput::Drag(Vec2 at) {
    UiControl* control = pressed_.get();
    if (!control) return;
    PointerEvent event = EventFor(*control, at);
    Guarded(control, "PointerDrag", [&] { control->PointerDrag(event); });
}

void UiInput::Release(Vec2 at) {
    // `overUi_` is left standing until the next Update, so the rest of this frame still sees the
    // press as the UI's.
    pressEnded_ = true;
    UiControl* control = pressed_.get();
    pressed_ = nullptr;
    if (!control) return;
    PointerEvent event = EventFor(*control, at);
    Guarded(control, "PointerUp", [&] { control->PointerUp(event); });
    // Read after PointerUp, which sets the field's focus only if the release was over it.
    if (auto* field = dynamic_cast<UiInputField*>(control); field && field->focused())
        focused_ = field;
}

void UiInput::Type() {
    UiInputField* field = focused_.get();
    if (!field) return;
    Guarded(field, "typing", [&] {
        field->Type(Input::inputString());
        // Typed text goes in first and Return is handled last, so `onEndEdit` reports what was
        // typed in the same frame.
        if (Input::GetKeyDown(Key::Backspace)) field->Backspace();
        if (Input::GetKeyDown(Key::Return)) field->EndEdit();
    });
    if (!field->focused()) focused_ = nullptr;
}

void UiInput::DropStaleTargets() {
    if (UiControl* control = pressed_.get();
        control && (!control->isActiveAndEnabled() || !control->interactable)) {
        pressed_ = nullptr;
        Guarded(control, "PointerCanceled", [&] { control->PointerCanceled(); });
    }
    if (UiInputField* field = focused_.get();
        field && (!field->isActiveAndEnabled() || !field->interactable)) {
        focused_ = nullptr;
        Guarded(field, "onEndEdit", [&] { field->EndEdit(); });
    }
}

bool UiInput::HitTest(Vec2 at, UiControl*& control) {
    control = nullptr;
    // Walked from the last entry to the first, so where rectangles overlap the later node wins.
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const UiNodeRect& entry = nodes_[i];
        UiControl* own = LiveControlOn(*entry.node);
        // A live control is hit within its enlarged touch target and needs no image; an image
        // counts only within its exact rectangle.
        bool hit = own ? TouchTarget(entry.rect, entry.canvasUnit).Contains(at)
                       : IsRaycastImage(*entry.node) && entry.rect.Contains(at);
        if (!hit) continue;
        const SceneNode* root = &UiLayout::CanvasOf(*entry.node)->node();
        // Climbs to the nearest live control, so a press on an image inside a button reaches the
        // button. With none up to the canvas, `control` stays null and the image still stops the
        // press.
        for (const SceneNode* n = entry.node; n && !control; n = n->parent()) {
            control = LiveControlOn(*n);
            if (n == root) break;
        }
        return true;
    }
    return false;
}

void UiInput::Reset() {
    // Targets are dropped without PointerCanceled or EndEdit, so no handler runs during a reset.
    pressed_ = nullptr;
    focused_ = nullptr;
    overUi_ = false;
    pressEnded_ = false;
    nodes_.clear();
}

}  // namespace engine
