#pragma once

#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/settings/panel_ids.hpp"

// A button of the settings list that opens the sub-panel named by `panelID`.
class SettingPanelButton : public engine::SceneComponent {
public:
    engine::Ref<engine::SceneNode> settingBG;
    PanelIDs panelID = PanelIDs::Control;

    // Bound to the button.
    void OnClick();

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&SettingPanelButton::OnClick>("OnClick"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
