/*
 * Stops game time while enabled, and on close reloads the active scene if a child has set the
 * flag.
 */
#include "game/settings/settings.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"

void Settings::OnEnabled() {
    engine::Time::SetTimeScale(0);
}

void Settings::OnDisabled() {
    engine::Time::SetTimeScale(1);
}

void Settings::OnClose() {
    const engine::Scene* active = engine::SceneManager::ActiveScene();
    // With no active scene the flag stays set, so a later close can still reload.
    if (!hasToReload || !active) return;
    engine::SceneManager::LoadScene(active->buildIndex());
    hasToReload = false;
}
