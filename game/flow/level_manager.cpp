#include "game/flow/level_manager.hpp"

#include "engine/device/vibration.hpp"
#include "engine/io/log.hpp"
#include "game/core/game_manager.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/save/save_load.hpp"

int LevelManager::CycleIndex(int levelNumber, int count) {
    // Wide arithmetic: the level override can store any int, the lowest one included.
    long long remainder = (static_cast<long long>(levelNumber) - 1) % count;
    return static_cast<int>(remainder < 0 ? remainder + count : remainder);
}

void LevelManager::OnCreated() {
    engine::Vibration::Init();
    startLevel = SaveLoad::Fetch(SaveKeys::_level);
    // The level's saves find room kept while the scene loads.
    SaveLoad::KeepRoom();
    int count = Levels->childCount();
    if (count == 0) {
        // Nothing to play: the level number and the playing flag stay as they were.
        engine::Log::Error("LevelManager: the level container '" + Levels->name +
                           "' has no levels; none is shown");
        return;
    }
    currentLevel = CycleIndex(startLevel, count);
    ActivateLevel(currentLevel);
    levelShown_ = true;
    GameManager::Instance().isPlaying = true;
    _startLevel.SetValue(startLevel);
    _currentLevel.SetValue(currentLevel);
}

void LevelManager::OnStart() {
    if (!levelShown_) return;
    AnatylicsEventsManager::instance->LevelStart(_startLevel.Value());
}

void LevelManager::ActivateLevel(int levelNumber) {
    // Every level goes inactive first, the chosen one too, so exactly one is active at the end.
    for (int i = 0; i < Levels->childCount(); ++i)
        Levels->GetChild(i).SetActive(false);
    Levels->GetChild(levelNumber).SetActive(true);
}
