#pragma once

#include <span>

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// Shows or hides one node when a control calls it (opening the settings screen, a dialog).
class NodeSwitch : public engine::SceneComponent {
public:
    engine::Ref<engine::SceneNode> target;

    void Show() { target->SetActive(true); }
    void Hide() { target->SetActive(false); }

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&NodeSwitch::Show>("Show"),
        engine::Offer<&NodeSwitch::Hide>("Hide"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
