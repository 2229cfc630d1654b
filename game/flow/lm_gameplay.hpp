#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_generic_callback.hpp"
#include "game/flow/lm_payload.hpp"

// The level flow's gameplay responder: nothing to do in any state.
class LMGameplay : public engine::SceneComponent, public IGenericCallback {
public:
    void OnEventRaisedCallback(engine::ObjectArray param) override { RequireStateElement(param); }
};
