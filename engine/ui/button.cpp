/*
 * Chooses the image's tint and turns a release over the button into a click.
 */
#include "engine/ui/button.hpp"

namespace engine {

Rgba UiButton::tint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : Rgba::White();
}

void UiButton::PointerUp(const PointerEvent& event) {
    // Cleared first, so the bound operations already see the button released.
    pressed_ = false;
    if (event.over) Click();
}

}  // namespace engine
