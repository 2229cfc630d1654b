#pragma once

#include "engine/object/object_array.hpp"
#include "engine/scene/component.hpp"
#include "game/core/i_generic_callback.hpp"
#include "game/flow/lm_payload.hpp"

// The level flow's main-menu responder: nothing to do in any state.
class LMMainMenu : public engine::SceneComponent, public IGenericCallback {
public:
    void OnEventRaisedCallback(engine::ObjectArray param) override { RequireStateElement(param); }
};
