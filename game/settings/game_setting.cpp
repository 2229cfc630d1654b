/*
 * Looks the shared asset up by name and caches the reference for later calls.
 */
#include "game/settings/game_setting.hpp"

#include "game/core/authored_names.hpp"

GameSetting* GameSetting::Instance() {
    if (!instance) instance = engine::Resources::Load<GameSetting>(AssetNames::GameSetting);
    return instance.get();
}
