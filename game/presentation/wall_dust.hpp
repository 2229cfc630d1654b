#pragma once

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class ParticleEffect;
}

// A puff of dust off the wall where a climber who met a blank wall scrapes it as he falls; on
// the rope holder, told where by the window check.
class WallDust : public engine::SceneComponent {
public:
    engine::Ref<engine::ParticleEffect> dust;

    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnWallFall(engine::Vec3 at, bool againstWall);
};
