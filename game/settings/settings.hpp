#pragma once

#include <span>

#include "engine/scene/component.hpp"

// The root of the settings screen: game time stands still while it is shown, and closing it
// reloads the scene when a child changed saved data.
class Settings : public engine::SceneComponent {
public:
    bool hasToReload = false;

    // Bound to the close control; it does not hide the screen itself.
    void OnClose();

    void OnEnabled() override;
    void OnDisabled() override;

    static constexpr engine::Operation kOperations[] = {
        engine::Offer<&Settings::OnClose>("OnClose"),
    };
    std::span<const engine::Operation> Operations() const override { return kOperations; }
};
