/*
 * Waits, then shows a panel, through a routine the caller stores; panel and delay are fixed when
 * that routine is first made, so later values are ignored.
 */
#include "game/flow/end_screen.hpp"

engine::TimedRoutine GameEnd(engine::Ref<engine::SceneNode> gameEnd, float time,
                             std::function<void()> OnComplete) {
    co_await engine::WaitForSeconds{time};
    gameEnd->SetActive(true);
    if (OnComplete) OnComplete();
}

void StartEndScreen(engine::SceneComponent& owner, engine::TimedRoutine& isCalled,
                    const engine::Ref<engine::SceneNode>& panel, float delay) {
    if (!isCalled.valid()) isCalled = GameEnd(panel, delay, nullptr);
    owner.StartRoutine(isCalled);
}
