#pragma once

#include "game/settings/base_setting_panel.hpp"

// The panel that explains the controls; it has nothing to reset.
class ControlSetting : public BaseSettingPanel {
protected:
    void ResetValues() override {}
};
