/*
 * Empties the save store first, so the level label refreshed next shows the default level, then
 * marks the enclosing screen for a reload.
 */
#include "game/settings/reset_data.hpp"

#include "engine/scene/node.hpp"
#include "game/save/save_load.hpp"

void ResetData::OnStart() {
    settings = node().GetComponentInParent<Settings>();
}

void ResetData::ResetFullGame() {
    SaveLoad::DeleteProgress();
    if (LevelNumber* field = levelField.get()) field->ShowPlayedLevel();
    if (Settings* screen = settings.get()) screen->hasToReload = true;
}
