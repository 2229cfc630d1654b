/*
 * Turns each press into a new look followed by a call to the subclass hook; isOn flips only
 * afterwards, so a hook still reads the old state.
 */
#include "game/settings/button_toggle_base.hpp"

void ButtonToggleBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    isOn = !isOn;
}

void ButtonToggleBase::OnEnabled() {
    isOn = CurrentState();
    Show(isOn);
}

void ButtonToggleBase::On() {
    Show(true);
    OnOnSelected();
}

void ButtonToggleBase::Off() {
    Show(false);
    OnOffSelected();
}

void ButtonToggleBase::Show(bool on) {
    image->color = on ? OnColor : OffColor;
    _text->text = on ? "ON" : "OFF";
}
