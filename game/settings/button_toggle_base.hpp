#pragma once

#include <span>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

// An on/off button: each press switches it, recolours its image and relabels it ON or OFF.
class ButtonToggleBase : public engine::SceneComponent {
public:
    bool isOn = true;
    engine::Rgba OnColor{0.22f, 0.62f, 0.36f, 1};
    engine::Rgba OffColor{0.55f, 0.55f, 0.58f, 1};
    engine::Ref<engine::UiImage> image;
    engine::Ref<engine::UiText> _text;

    // Bound to the button.
    void Toggle();

    // Shows the state the setting really has, so the first look never contradicts it.
    void OnEnabled() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&ButtonToggleBase::Toggle>("Toggle"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }

protected:
    virtual void OnOnSelected() = 0;
    virtual void OnOffSelected() = 0;
    // Whether the setting this toggle switches is on now; the authored state when it cannot
    // tell.
    virtual bool CurrentState() const { return isOn; }

private:
    void On();
    void Off();
    void Show(bool on);
};
