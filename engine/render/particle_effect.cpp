/*
 * Play launches a burst from the node's position, and OnFrame moves and ages the particles until
 * the last one expires, which ends playback. The random seed carries over between plays, so
 * successive bursts differ.
 */
#include "engine/render/particle_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {
// Small deterministic generator, so bursts look the same in every run.
float NextUnit(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void ParticleEffect::Play() {
    playing_ = true;
    ++playCount_;
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(std::max(burstCount, 0)));
    Vec3 origin = node().position();
    for (int i = 0; i < burstCount; ++i) {
        float a = NextUnit(seed_) * 6.2831853f;
        float s = NextUnit(seed_) * spread;
        Vec3 dir = Vec3{std::cos(a) * s, 1, std::sin(a) * s}.Normalized();
        // Colours are dealt in turn: with four, particle 5 takes index 1.
        Rgba color =
            palette.empty() ? Rgba::White() : palette[static_cast<std::size_t>(i) % palette.size()];
        // Speed varies from 60% to 100%, so 6 gives 3.6 up to 6.
        particles_.push_back({origin, dir * (speed * (0.6f + 0.4f * NextUnit(seed_))), color, 0,
                              NextUnit(seed_) * 360});
    }
}

void ParticleEffect::Stop() {
    playing_ = false;
    particles_.clear();
}

void ParticleEffect::OnEnabled() {
    if (playOnEnable) Play();
}

void ParticleEffect::OnFrame() {
    if (!playing_) return;
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        // The cap stops a long frame from reversing the motion: dt 0.1 keeps 85% of the velocity,
        // dt 1 keeps none.
        p.velocity = p.velocity * (1 - std::min(1.5f * dt, 1.0f));  // air drag
        p.position += p.velocity * dt;
        p.age += dt;
        p.spin += 180 * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (particles_.empty()) playing_ = false;
}

}  // namespace engine
