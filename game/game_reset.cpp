/*
 * Statics outlive a scene, so this empties them one by one; the next scene then meets no earlier
 * instance, subscriber or stored value.
 */
#include "game/game_reset.hpp"

#include "game/core/game_events.hpp"
#include "game/core/game_manager.hpp"
#include "game/flow/analytics_events_manager.hpp"
#include "game/flow/daily_tower.hpp"
#include "game/flow/gameplay.hpp"
#include "game/gameplay/player_movement.hpp"
#include "game/gameplay/rope_controller.hpp"
#include "game/gameplay/tutorial_manager.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/game_setting.hpp"

void ResetGame() {
    GameEvents::Reset();
    GameManager::Reset();
    gameplay::instance = nullptr;
    AnatylicsEventsManager::instance = nullptr;
    // These signals are static, so handlers added by an earlier scene would otherwise remain
    // subscribed beside those of the next one.
    PlayerMovement::OnPlayerStateChange.Clear();
    RopeController::OnJump.Clear();
    RopeController::OnJumpComplete.Clear();
    RopeController::OnWallFall.Clear();
    TutorialManager::instance = nullptr;
    SaveLoad::Reset();
    GameSetting::Reset();
    ResetDailyTower();
}
