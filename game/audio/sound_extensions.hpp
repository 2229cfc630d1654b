#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/audio/sound_type.hpp"

namespace engine {
class SceneNode;
}
class Sound;

// Audio sources made on the fly: each on a new node named after the sound or clip, a child of
// `parent` at its place, so it follows the parent while it moves. Sources made without a
// SoundType are not routed through the mixer.
struct SoundExtensions {
    static void CreateAudioSource(Sound& sound, engine::SceneNode& parent);
    static engine::AudioSource& CreateAudioSource(const std::string& name,
                                                  engine::SceneNode& parent);
    // Routed to the group of `type` of the scene's sound manager; with no manager in the scene
    // the source keeps the default output.
    static engine::AudioSource& CreateAudioSource(const std::string& name,
                                                  engine::SceneNode& parent, SoundType type);
    static engine::AudioSource& CreateAudioSource(const std::string& name, engine::AudioClip& clip,
                                                  engine::SceneNode& parent);
    static engine::AudioSource& Play(engine::AudioClip& clip, engine::SceneNode& position);
    static engine::AudioSource& Play(engine::AudioClip& clip, SoundType type,
                                     engine::SceneNode& position);
    // Plays `clip` on a node that is destroyed once the clip's length has passed.
    static void PlayOnShot(engine::AudioClip& clip, engine::SceneNode& position);
};
