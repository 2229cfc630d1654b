#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/generic_reference.hpp"
#include "game/core/i_generic_callback.hpp"

// On LevelComplete: advances the shared level number, saves and writes it, and gives the success
// pulse, so that the next load of the scene shows the next level.
class LMLevelComplete : public engine::SceneComponent, public IGenericCallback {
public:
    GenericReference<int> _startLevel;

    void OnEventRaisedCallback(engine::ObjectArray param) override;
};
