/*
 * Plays one named sound on enabling, without moving its source.
 */
#include "game/audio/sm_shown.hpp"

void SMShown::OnEnabled() {
    soundManager->Play(sound);
}
