#include "game/gameplay/clicker_finger.hpp"

#include "engine/input/input.hpp"
#include "engine/object/errors.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"

namespace {
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.1f;
}  // namespace

void ClickerFinger::OnStart() {
    buttonTweener = engine::Tweens::Scale(node(), kPulseScale, kPulseSeconds)
                        .SetAutoKill(false)
                        .SetUnscaled(true);
}

void ClickerFinger::OnFrame() {
    engine::UiRect* rect = node().GetComponent<engine::UiRect>();
    if (!rect) throw engine::NullReferenceError("ClickerFinger needs a UiRect on its node");
    engine::UiLayout::SetScreenPosition(*rect, engine::Input::mousePosition());
    // A finger on a touch screen is its own pointer: a picture would only stay behind where it
    // was lifted.
    if (auto* picture = node().GetComponent<engine::UiImage>())
        picture->SetEnabled(engine::Input::pointerSource() == engine::PointerSource::Mouse);
    if (engine::Input::GetMouseButtonDown(0)) buttonTweener.Restart();
}
