#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vec.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A burst of simple particles (confetti, hearts) that can be started and stopped. Particles live
// in world space, fall under `gravity` and fade out at the end of their life.
class ParticleEffect : public SceneComponent {
public:
    enum class Shape { Confetti, Heart };

    Shape shape = Shape::Confetti;
    int burstCount = 80;
    float lifetime = 2.5f;
    float speed = 6;
    float spread = 0.8f;  // 0: straight up, 1: any upward direction
    float gravity = 6;
    float size = 0.15f;
    bool playOnEnable = false;
    std::vector<Rgba> palette{{0.95f, 0.3f, 0.35f, 1},
                              {0.98f, 0.8f, 0.2f, 1},
                              {0.3f, 0.75f, 0.95f, 1},
                              {0.45f, 0.9f, 0.45f, 1}};

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Rgba color;
        float age;
        float spin;
    };

    // Room for a burst of the default size from the start, so a play in a frame of play
    // allocates nothing.
    ParticleEffect() { particles_.reserve(static_cast<std::size_t>(burstCount)); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnabled() override;
    void OnFrame() override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    std::uint32_t seed_ = 12345;
    std::vector<Particle> particles_;
};

}  // namespace engine
