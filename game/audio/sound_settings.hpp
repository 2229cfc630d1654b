#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/object/ref.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/audio/sound.hpp"

namespace engine {
class SceneNode;
}
class SoundManager;

// The sound catalogue: the named sounds, the mixer they play through, four levels (0..1) and
// the mute flag. Also an ordered list of sounds; the list operations change it although it
// reports itself read-only.
class SoundSettings : public engine::SharedAsset {
public:
    using SoundPtr = std::shared_ptr<Sound>;

    engine::Ref<engine::AudioMixer> audioMixer;
    float masterVolume = 1;
    float sfxVolume = 1;
    float uiVolume = 1;
    float musicVolume = 1;
    bool mute = false;
    std::vector<SoundPtr> Sounds;

    // One source per sound under `manager`'s node, then the levels one fixed step later.
    void Initialize(SoundManager& manager);
    // Makes the source of `sound` under `parent`: clip, volume, pitch, loop and group set, and
    // playing at once when it plays on awake.
    void SetUpSource(Sound& sound, engine::SceneNode& parent) const;
    void UpdateVolume(SoundManager& manager);
    engine::TimedRoutine SetVolumes();
    // Writes each level above 0 into its mixer parameter; the others keep theirs.
    void SetVolume(float master, float sfx, float ui, float music);
    bool isMute() const { return mute; }
    void SetIsMute(bool value);
    // The group of `type` ("SFX" for any value that is not UI or Music); null, logged once,
    // when the mixer lacks it.
    engine::AudioMixerGroup* GetAudioMixerGroup(SoundType type) const;
    // The first sound named exactly `soundName`, or null.
    Sound* Find(std::string_view soundName) const;

    int Count() const { return static_cast<int>(Sounds.size()); }
    bool IsReadOnly() const { return true; }
    const SoundPtr& Item(int index) const;
    void SetItem(int index, SoundPtr value);
    int IndexOf(const Sound* item) const;
    void Insert(int index, SoundPtr item);
    void RemoveAt(int index);
    void Add(SoundPtr item) { Sounds.push_back(std::move(item)); }
    void Clear() { Sounds.clear(); }
    bool Contains(const Sound* item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<SoundPtr> array, int arrayIndex) const;
    bool Remove(const Sound* item);
    auto begin() const { return Sounds.begin(); }
    auto end() const { return Sounds.end(); }
};

// A level (0..1) as a mixer attenuation: linear in decibels, 1 is 0 dB and 0 is -80 dB.
inline float LevelToDecibels(float level) {
    return level * 80 - 80;
}
