#pragma once

#include "engine/object/object_array.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"
#include "game/core/i_generic_callback.hpp"

// Shows the level-complete panel `delay` seconds after LevelComplete; hides it on other states.
class UMLevelComplete : public engine::SceneComponent, public IGenericCallback {
public:
    struct LevelComplete {
        float delay = 1.5f;  // seconds, authored in 0..3
        engine::Ref<engine::SceneNode> Panel;
    };

    LevelComplete _levelComplete;

    void OnEventRaisedCallback(engine::ObjectArray param) override;

private:
    engine::TimedRoutine isCalled;
};
