/*
 * Makes audio sources on new child nodes and, in the play calls, starts them. Every path goes
 * through the overload that takes just a name and a parent; the others add a clip or a mixer group
 * to what it returns. The references handed back are to components owned by the scene's nodes, so
 * they last no longer than those nodes.
 */
#include "game/audio/sound_extensions.hpp"

#include "engine/scene/lifecycle.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/audio/sound.hpp"
#include "game/audio/sound_manager.hpp"

void SoundExtensions::CreateAudioSource(Sound& sound, engine::SceneNode& parent) {
    sound.source = CreateAudioSource(sound.name, parent);
}

engine::AudioSource& SoundExtensions::CreateAudioSource(const std::string& name,
                                                        engine::SceneNode& parent) {
    return parent.CreateChild(name).AddComponent<engine::AudioSource>();
}

engine::AudioSource& SoundExtensions::CreateAudioSource(const std::string& name,
                                                        engine::SceneNode& parent, SoundType type) {
    engine::AudioSource& source = CreateAudioSource(name, parent);
    if (SoundManager* manager = parent.scene().FindFirstOfType<SoundManager>())
        source.outputAudioMixerGroup = manager->SourceOutputAudioMixerGroup(type);
    return source;
}

engine::AudioSource& SoundExtensions::CreateAudioSource(const std::string& name,
                                                        engine::AudioClip& clip,
                                                        engine::SceneNode& parent) {
    engine::AudioSource& source = CreateAudioSource(name, parent);
    source.clip = clip;
    return source;
}

// The new node is not destroyed here: each call leaves one more child under `position` until
// something else removes it.
engine::AudioSource& SoundExtensions::Play(engine::AudioClip& clip, engine::SceneNode& position) {
    engine::AudioSource& source = CreateAudioSource(clip.name, clip, position);
    source.Play();
    return source;
}

engine::AudioSource& SoundExtensions::Play(engine::AudioClip& clip, SoundType type,
                                           engine::SceneNode& position) {
    engine::AudioSource& source = CreateAudioSource(clip.name, position, type);
    // The overload that takes a type sets no clip, so it has to be given before Play.
    source.clip = clip;
    source.Play();
    return source;
}

void SoundExtensions::PlayOnShot(engine::AudioClip& clip, engine::SceneNode& position) {
    engine::AudioSource& source = CreateAudioSource(clip.name, clip, position);
    source.Play();
    // Destroying the node rather than just the source leaves no empty child behind.
    engine::Destroy(source.node(), clip.length());
}
