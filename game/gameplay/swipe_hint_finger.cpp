/*
 * Loops through press, stroke, lift and rest, working out position and opacity afresh each frame
 * from the time since the node was enabled. TakeParts has to run first, because OnFrame fades only
 * the pictures recorded there.
 */
#include "game/gameplay/swipe_hint_finger.hpp"

#include <cmath>

#include "engine/object/errors.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"

void SwipeHintFinger::TakeParts() {
    // A repeated call would otherwise list pictures twice. Called after OnFrame has faded them, it
    // would record the faded alpha as the authored one.
    parts_.clear();
    std::vector<engine::UiImage*> images;
    node().GetComponentsInChildren(images, true);
    for (engine::UiImage* image : images)
        parts_.push_back({*image, image->color.a});
}

void SwipeHintFinger::OnEnabled() {
    // Each showing starts the gesture from its beginning.
    startedAt_ = engine::Time::unscaledTime();
}

void SwipeHintFinger::OnFrame() {
    engine::UiRect* rect = node().GetComponent<engine::UiRect>();
    if (!rect) throw engine::NullReferenceError("SwipeHintFinger needs a UiRect on its node");
    const float cycle = pressSeconds + strokeSeconds + liftSeconds + restSeconds;
    // The default times make a cycle of 1.4 s. At t = 0.5 the press is over and 0.35 s of the 0.7
    // s stroke has passed, so the finger is halfway.
    float t = std::fmod(engine::Time::unscaledTime() - startedAt_, cycle);
    // Both stay zero during the rest, which puts the unseen finger back at `from` before the next
    // press.
    float along = 0, shown = 0;
    if (t < pressSeconds) {
        shown = t / pressSeconds;
    } else if ((t -= pressSeconds) < strokeSeconds) {
        along = engine::Evaluate(engine::Ease::InOutQuad, t / strokeSeconds);
        shown = 1;
    } else if ((t -= strokeSeconds) < liftSeconds) {
        along = 1;
        shown = 1 - t / liftSeconds;
    }
    rect->anchoredPosition = from + (to - from) * along;
    for (const Part& part : parts_)
        part.image->color.a = part.alpha * shown;
}
