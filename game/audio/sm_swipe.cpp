/*
 * Turns each announced swipe into one sound at the node's current position, whichever way the
 * swipe went.
 */
#include "game/audio/sm_swipe.hpp"

#include "game/core/game_events.hpp"

void SMSwipe::OnStart() {
    GameEvents::OnSwipe.Subscribe(*this, &SMSwipe::OnSwipeHandler);
}

void SMSwipe::OnDisabled() {
    GameEvents::OnSwipe.Unsubscribe(*this, &SMSwipe::OnSwipeHandler);
}

void SMSwipe::OnSwipeHandler(bool) {
    soundManager->Play(sound, at->position());
}
