#pragma once

#include "engine/object/ref.hpp"
#include "engine/render/particle_effect.hpp"

// The effects played when a level is completed.
struct LevelCompleteVFX {
    engine::Ref<engine::ParticleEffect> Confetti;
};
