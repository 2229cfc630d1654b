#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vec.hpp"
#include "engine/object/ref.hpp"
#include "engine/scene/component.hpp"
#include "game/audio/sound_settings.hpp"

// The scene's sound component: has the catalogue make a source for every sound under its node
// when it is created, and plays, stops, mutes and registers sounds by name.
class SoundManager : public engine::SceneComponent {
public:
    engine::Ref<SoundSettings> Settings;

    void OnCreated() override;

    // A source for `sound` under this node, set up as the catalogue's own; then `sound` joins
    // the catalogue.
    void Register(std::shared_ptr<Sound> sound);
    // A catalogue entry for a source that exists already; the source is routed to the group of
    // `type` but not played or moved.
    void Register(const std::string& soundName, engine::AudioSource& source, SoundType type);
    engine::AudioMixerGroup* SourceOutputAudioMixerGroup(SoundType type) const;
    // Takes the first sound of that name out of the catalogue; its source stays in the scene.
    void Unregister(std::string_view soundName);
    void Play(std::string_view nameOfSound);
    // Starts the sound, then puts its source at `position` (world).
    void Play(std::string_view nameOfSound, engine::Vec3 position);
    // Mutes or unmutes every sound and keeps the choice in the preference store, so the next
    // run starts as this one left off.
    void SetMute(bool value);
    // The preference that keeps the mute across runs: 1 is muted; anything else, or none, is not.
    static constexpr const char* kMuteKey = "mute_sound";
    void Stop(std::string_view nameOfSound);

private:
    // The sound of that name, or null after the warning.
    Sound* Lookup(std::string_view nameOfSound) const;
};
