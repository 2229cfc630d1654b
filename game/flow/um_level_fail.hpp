#pragma once

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/core/i_generic_callback.hpp"

// Shows the level-fail panel `delay` seconds after LevelFail; hides it on other states.
class UMLevelFail : public engine::SceneComponent, public IGenericCallback {
public:
    struct LevelFail {
        float delay = 1.5f;  // seconds, authored in 0..3
        engine::Ref<engine::SceneNode> Panel;
    };

    LevelFail _levelFail;

    void OnEventRaisedCallback(engine::ObjectArray param) override;

private:
    engine::TimedRoutine isCalled;
};
