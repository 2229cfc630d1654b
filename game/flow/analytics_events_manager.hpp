#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

// The analytics hook of the level flow. No analytics service is wired in, so its entry points do
// nothing; callers still need the scene's one hook to exist and reach it through `instance`.
class AnatylicsEventsManager : public engine::SceneComponent {
public:
    // The most recently created one; reads empty once that one is destroyed.
    static inline engine::Ref<AnatylicsEventsManager> instance;

    void OnCreated() override { instance = this; }

    void LevelStart(int lev) { (void)lev; }
    void LevelComplete(int lev) { (void)lev; }
    void LevelFail(int lev) { (void)lev; }
};
