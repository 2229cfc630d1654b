#pragma once

#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/object/ref.hpp"
#include "game/audio/sound_type.hpp"

// One entry of the sound catalogue: what plays under a name, and the source made for it.
class Sound {
public:
    std::string name;
    SoundType type = SoundType::SFX;
    engine::Ref<engine::AudioClip> audioClip;
    bool loop = false;
    bool playRandomClip = false;  // authored; nothing reads it
    bool playOnAwake = false;
    float m_volume = 1;
    float m_pitch = 1;
    // Made at set-up; the node carrying it belongs to the scene, not to the sound.
    engine::Ref<engine::AudioSource> source;

    float volume() const { return m_volume; }
    void SetVolume(float value);  // clamped to 0..1
    float pitch() const { return m_pitch; }
    void SetPitch(float value);  // clamped to 0.1..3
};
