/*
 * Answers swipes from start until disabled by tweening the node to a new yaw. isRotating stays set
 * until the tween completes; a swipe that comes meanwhile, or while frozen, is dropped rather than
 * queued and not counted.
 */
#include "game/gameplay/tower.hpp"

#include "engine/object/ref.hpp"
#include "engine/scene/node.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_events.hpp"

namespace {
constexpr float kTurnSeconds = 0.15f;
}

void Tower::OnStart() {
    GameEvents::OnSwipe.Subscribe(*this, &Tower::OnSwipeHandler);
}

void Tower::OnDisabled() {
    GameEvents::OnSwipe.Unsubscribe(*this, &Tower::OnSwipeHandler);
}

void Tower::OnSwipeHandler(bool isRight) {
    if (isRotating || freeze) return;
    isRotating = true;
    ++turnsTaken;
    const float yaw = node().localEulerAngles().y;
    // From a yaw of 90 with rotValue 90, a right swipe aims at 0 and a left one at 180.
    currentRot = isRight ? yaw - rotValue : yaw + rotValue;
    engine::Tweens::LocalRotate(node(), {0, currentRot, 0}, kTurnSeconds).OnComplete(*this, [this] {
        isRotating = false;
    });
}
