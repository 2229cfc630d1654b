#pragma once

#include <span>
#include <string>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/settings/panel_ids.hpp"

// A settings sub-panel: shows its content when its name is announced on the settings signal
// and hides it again on Close. Panels on enabled parts of the screen listen; each starts hidden.
class BaseSettingPanel : public engine::SceneComponent {
public:
    engine::Ref<engine::SceneNode> panel;
    PanelIDs _panelIDs = PanelIDs::Camera;

    // Bound to the panel's reset control.
    void OnReset() { ResetValues(); }
    // Bound to the panel's close control.
    void Close();

    void OnEnabled() override;
    void OnDisabled() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&BaseSettingPanel::OnReset>("OnReset"),
        engine::Offer<&BaseSettingPanel::Close>("Close"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }

protected:
    virtual void ResetValues() = 0;

private:
    void Setting(bool value, const std::string& settingname);
};
