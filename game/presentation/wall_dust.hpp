#pragma once

#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/gameplay/player_state.hpp"

namespace engine {
class ParticleEffect;
}

// A puff of dust off the wall where a climber who met a blank wall scrapes it as he falls; on
// the rope holder, looking where the window check looked.
class WallDust : public engine::SceneComponent {
public:
    engine::Ref<engine::ParticleEffect> dust;
    float reach = 10;  // as far as the window check looks

    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnStateChange(PlayerState state);
};
