/*
 * Polls one key each frame; releasing it does not swap the nodes back.
 */
#include "game/gameplay/hearts.hpp"

#include "engine/input/input.hpp"

void Hearts::OnFrame() {
    if (!engine::Input::GetKey(engine::Key::Char, 'a')) return;
    hearts->SetActive(false);
    partilces->SetActive(true);
}
