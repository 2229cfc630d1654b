#include "game/gameplay/touch_controller.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/ui_input.hpp"
#include "game/core/game_events.hpp"
#include "game/gameplay/tutorial_manager.hpp"

void TouchController::OnFrame() {
    // A press that went to the UI (the jump button, a settings slider) is not a stroke.
    if (engine::UiInput::PointerOverUi()) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        touchStartPos = engine::Input::mousePosition();
        return;
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    touchEndPos = engine::Input::mousePosition();
    if (engine::Vec2::Distance(touchStartPos, touchEndPos) <= minSwipeDistance) return;
    // The length counts both axes; only the horizontal part picks the side.
    const float dx = touchEndPos.x - touchStartPos.x;
    // A scene without the tutorial still turns the tower; the tutorial is simply not told.
    if (dx > 0 && canSwipeRight) {
        GameEvents::InvokeSwipe(true);
        if (TutorialManager* tutorial = TutorialManager::instance.get())
            tutorial->CheckSwipeRight();
    } else if (dx < 0 && canSwipeLeft) {
        GameEvents::InvokeSwipe(false);
        if (TutorialManager* tutorial = TutorialManager::instance.get()) tutorial->CheckSwipeLeft();
    }
}
