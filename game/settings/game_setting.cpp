#include "game/settings/game_setting.hpp"

GameSetting* GameSetting::Instance() {
    if (!instance) instance = engine::Resources::Load<GameSetting>("GameSetting");
    return instance.get();
}
