#pragma once

#include "game/settings/button_toggle_base.hpp"

// "Reduce motion": on stops the camera's shake, the hit-stop and the castle's lean.
class MotionSetting : public ButtonToggleBase {
protected:
    void OnOnSelected() override;
    void OnOffSelected() override;
    bool CurrentState() const override;
};
