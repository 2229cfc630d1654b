/*
 * Shows or hides one settings sub-panel through the game manager's shared signal, which carries a
 * flag and a panel name; the content changes only when the name is this panel's own.
 */
#include "game/settings/base_setting_panel.hpp"

#include "game/core/game_manager.hpp"

void BaseSettingPanel::OnEnabled() {
    GameManager::Instance()._setting.Subscribe(*this, &BaseSettingPanel::Setting);
    panel->SetActive(false);
}

void BaseSettingPanel::OnDisabled() {
    GameManager::Instance()._setting.Unsubscribe(*this, &BaseSettingPanel::Setting);
}

void BaseSettingPanel::Close() {
    GameManager& manager = GameManager::Instance();
    // The signal leads back to Setting, which hides the content and shows the background again.
    if (!manager._setting.empty()) manager._setting.Invoke(false, PanelName(_panelIDs));
}

void BaseSettingPanel::Setting(bool value, const std::string& settingname) {
    // Before any panel button was pressed there is no background to switch.
    if (engine::SceneNode* background = GameManager::Instance().settingBG.get())
        background->SetActive(!value);
    if (settingname == PanelName(_panelIDs)) panel->SetActive(value);
}
