/*
 * Hands its background to the game manager before announcing its panel, because listening panels
 * hide that background while handling the signal.
 */
#include "game/settings/setting_panel_button.hpp"

#include "game/core/game_manager.hpp"

void SettingPanelButton::OnClick() {
    GameManager& manager = GameManager::Instance();
    manager.settingBG = settingBG;
    if (!manager._setting.empty()) manager._setting.Invoke(true, PanelName(panelID));
}
