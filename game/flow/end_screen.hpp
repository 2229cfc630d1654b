#pragma once

#include <functional>

#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/node.hpp"

// The end-screen routine: waits `time` seconds, shows `gameEnd`, then runs `OnComplete` if given.
engine::TimedRoutine GameEnd(engine::Ref<engine::SceneNode> gameEnd, float time,
                             std::function<void()> OnComplete);

// Shows `panel` through the routine kept in `isCalled`, making it on first use. Starting the
// kept routine again while it waits shows the panel at once; once it has finished it shows
// nothing more.
void StartEndScreen(engine::SceneComponent& owner, engine::TimedRoutine& isCalled,
                    const engine::Ref<engine::SceneNode>& panel, float delay);
