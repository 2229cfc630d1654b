#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/operations.hpp"

namespace engine {

// Plays a clip at its node's world position. The gain it is heard with is its volume times its
// output group's gain; a source with no group is not touched by any mixer. Plays on unscaled
// time: a paused game does not pause its sound.
class AudioSource final : public SceneComponent {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // starts playing whenever it is enabled
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    AudioSource();
    ~AudioSource() override;

    // Starts the clip from its beginning (again, when it is playing already).
    void Play();
    void Stop();
    // Until a clip that does not loop has run its length, or Stop.
    bool isPlaying() const;

    // The gain and place the device gets now.
    VoiceParams params() const;

    void OnEnabled() override;
    void OnDisabled() override;

    static constexpr Operation kOperations[] = {Offer<&AudioSource::Play>("Play"),
                                                Offer<&AudioSource::Stop>("Stop")};
    std::span<const Operation> Operations() const override { return kOperations; }

private:
    friend class Audio;
    // Whether the clip would still be heard since the last Play, stopped or not.
    bool sounding() const;
    bool playing_ = false;
    float startTime_ = 0;  // unscaled time of the last Play
    float fade_ = 1;       // the level of a fade-in, 0..1
    VoiceParams sent_;     // what the device was last given, before the fade
    unsigned voice_ = 0;
    std::uint64_t voiceDevice_ = 0;
};

}  // namespace engine
