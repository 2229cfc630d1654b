/*
 * Plays and manages sounds by name through the catalogue in Settings, which holds the entries,
 * while each entry refers to a source in the scene. Playing and stopping look the name up first,
 * so an unknown one ends in a logged warning and no sound. OnCreated has to run before catalogue
 * sounds are played, as their sources are made there.
 */
#include "game/audio/sound_manager.hpp"

#include "engine/io/log.hpp"
#include "engine/io/preferences.hpp"
#include "engine/scene/node.hpp"

void SoundManager::OnCreated() {
    Settings->Initialize(*this);
    // The catalogue's volume routine keeps the master silent while muted.
    if (engine::Preferences::GetInt(kMuteKey, 0) == 1) Settings->SetIsMute(true);
}

void SoundManager::Register(std::shared_ptr<Sound> sound) {
    // Set-up comes before Add because the move leaves `sound` empty.
    Settings->SetUpSource(*sound, node());
    Settings->Add(std::move(sound));
}

void SoundManager::Register(const std::string& soundName, engine::AudioSource& source,
                            SoundType type) {
    auto sound = std::make_shared<Sound>();
    sound->name = soundName;
    sound->type = type;
    // Clip, loop and playOnAwake are read from the source once, here; the entry's volume starts at
    // 1 whatever the source's own is.
    sound->audioClip = source.clip;
    sound->SetVolume(1);
    sound->source = source;
    sound->playOnAwake = source.playOnAwake;
    sound->loop = source.loop;
    source.outputAudioMixerGroup = Settings->GetAudioMixerGroup(type);
    Settings->Add(std::move(sound));
}

engine::AudioMixerGroup* SoundManager::SourceOutputAudioMixerGroup(SoundType type) const {
    return Settings->GetAudioMixerGroup(type);
}

void SoundManager::Unregister(std::string_view soundName) {
    Settings->Remove(Settings->Find(soundName));
}

Sound* SoundManager::Lookup(std::string_view nameOfSound) const {
    Sound* sound = Settings->Find(nameOfSound);
    if (!sound) engine::Log::Warning("Sound: " + std::string(nameOfSound) + " not found!");
    return sound;
}

void SoundManager::Play(std::string_view nameOfSound) {
    if (Sound* sound = Lookup(nameOfSound)) sound->source->Play();
}

void SoundManager::Play(std::string_view nameOfSound, engine::Vec3 position) {
    if (Sound* sound = Lookup(nameOfSound)) {
        sound->source->Play();
        sound->source->node().SetPosition(position);
    }
}

void SoundManager::SetMute(bool value) {
    Settings->SetIsMute(value);
    engine::Preferences::SetInt(kMuteKey, value ? 1 : 0);
}

void SoundManager::Stop(std::string_view nameOfSound) {
    Sound* sound = Lookup(nameOfSound);
    // A source that is not playing is left alone.
    if (sound && sound->source->isPlaying()) sound->source->Stop();
}
