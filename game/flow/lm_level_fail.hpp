#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/generic_reference.hpp"
#include "game/core/i_generic_callback.hpp"

// On LevelFail: gives the failure pulse; the level number stays, so the level is replayed.
class LMLevelFail : public engine::SceneComponent, public IGenericCallback {
public:
    GenericReference<int> _startLevel;

    void OnEventRaisedCallback(engine::ObjectArray param) override;
};
