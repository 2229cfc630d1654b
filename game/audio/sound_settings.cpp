/*
 * Holds an indexed list of sounds and pushes their stored settings into the engine: audio sources
 * under the manager's node, and levels into the mixer's parameters. Initialize builds the sources
 * first, then has the manager run a routine that writes the levels after a fixed step. The mute
 * flag and the master level share the one "volume" parameter, so the later write decides what is
 * heard. The list operations work on the same vector that Initialize walks, but adding a sound
 * there makes no source for it.
 */
#include "game/audio/sound_settings.hpp"

#include <algorithm>
#include <string>

#include "engine/object/errors.hpp"
#include "engine/scene/node.hpp"
#include "game/audio/sound_extensions.hpp"
#include "game/audio/sound_manager.hpp"

namespace {

// Accepts 0 to count - 1. With three sounds, index 3 throws for Item but passes for Insert, which
// hands in a count one higher so that inserting at the end works.
void CheckIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw engine::IndexError("Index " + std::to_string(index) +
                                 " is outside a list of length " + std::to_string(count));
}

}  // namespace

void SoundSettings::Initialize(SoundManager& manager) {
    // Entries are dereferenced unchecked here, so none may be null, although Find skips null ones.
    for (std::size_t i = 0; i < Sounds.size(); ++i)
        SetUpSource(*Sounds[i], manager.node());
    UpdateVolume(manager);
}

void SoundSettings::SetUpSource(Sound& sound, engine::SceneNode& parent) const {
    // Has to come first: the lines below write through sound.source.
    SoundExtensions::CreateAudioSource(sound, parent);
    engine::AudioSource& source = *sound.source;
    source.clip = sound.audioClip;
    source.volume = sound.m_volume;
    source.pitch = sound.m_pitch;
    source.loop = sound.loop;
    source.outputAudioMixerGroup = GetAudioMixerGroup(sound.type);
    // Playing comes last, so the clip, volume and mixer group are already in place when it starts.
    if (sound.playOnAwake) source.Play();
}

void SoundSettings::UpdateVolume(SoundManager& manager) {
    manager.StartRoutine(SetVolumes());
}

engine::TimedRoutine SoundSettings::SetVolumes() {
    // The levels are read after this wait, so changes made in the meantime still count.
    co_await engine::WaitForFixedStep{};
    // Has to precede the mute check: both write "volume", and a master level above 0 would
    // otherwise undo the mute.
    SetVolume(masterVolume, sfxVolume, uiVolume, musicVolume);
    // A mute outlives the scene: the sources made again after a reload stay silent.
    if (mute) audioMixer->SetFloat("volume", engine::kSilentDb);
}

void SoundSettings::SetVolume(float master, float sfx, float ui, float music) {
    // A level of 0.75 is written as -20 dB and 0.5 as -40 dB.
    if (master > 0) audioMixer->SetFloat("volume", LevelToDecibels(master));
    if (sfx > 0) audioMixer->SetFloat("sfx", LevelToDecibels(sfx));
    if (ui > 0) audioMixer->SetFloat("ui", LevelToDecibels(ui));
    if (music > 0) audioMixer->SetFloat("music", LevelToDecibels(music));
}

void SoundSettings::SetIsMute(bool value) {
    mute = value;
    // Unmuting writes the master level even when it is 0, which gives -80 dB; SetVolume would skip
    // that write.
    audioMixer->SetFloat("volume", value ? engine::kSilentDb : LevelToDecibels(masterVolume));
}

engine::AudioMixerGroup* SoundSettings::GetAudioMixerGroup(SoundType type) const {
    switch (type) {
        case SoundType::Music:
            return audioMixer->FindGroup("Music");
        case SoundType::UI:
            return audioMixer->FindGroup("UI");
        default:
            return audioMixer->FindGroup("SFX");
    }
}

Sound* SoundSettings::Find(std::string_view soundName) const {
    for (const SoundPtr& sound : Sounds)
        if (sound && sound->name == soundName) return sound.get();
    return nullptr;
}

const SoundSettings::SoundPtr& SoundSettings::Item(int index) const {
    CheckIndex(index, Count());
    return Sounds[static_cast<std::size_t>(index)];
}

void SoundSettings::SetItem(int index, SoundPtr value) {
    CheckIndex(index, Count());
    Sounds[static_cast<std::size_t>(index)] = std::move(value);
}

// Compares addresses, not names, so an equal copy is not found; a null item finds the first empty
// entry.
int SoundSettings::IndexOf(const Sound* item) const {
    for (int i = 0; i < Count(); ++i)
        if (Sounds[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
}

void SoundSettings::Insert(int index, SoundPtr item) {
    CheckIndex(index, Count() + 1);
    Sounds.insert(Sounds.begin() + index, std::move(item));
}

void SoundSettings::RemoveAt(int index) {
    CheckIndex(index, Count());
    Sounds.erase(Sounds.begin() + index);
}

void SoundSettings::CopyTo(std::span<SoundPtr> array, int arrayIndex) const {
    if (arrayIndex < 0) throw engine::ArgumentError("The index is negative", "arrayIndex");
    const auto from = static_cast<std::size_t>(arrayIndex);
    // The first test keeps the unsigned subtraction from wrapping. For a span of 5 and index 3, 2
    // places remain, so three sounds throw before anything is copied.
    if (from > array.size() || array.size() - from < Sounds.size())
        throw engine::ArgumentError("The array is too small from that index on", "array");
    std::copy(Sounds.begin(), Sounds.end(), array.begin() + arrayIndex);
}

// Takes out the first match only; a sound listed twice stays in the list once.
bool SoundSettings::Remove(const Sound* item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
}
