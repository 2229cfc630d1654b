#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

AudioSource::AudioSource() {
    Audio::Register(*this);
}

AudioSource::~AudioSource() {
    Audio::Unregister(*this);
}

void AudioSource::Play() {
    // A clip whose file is still unread counts as sounding: reading it waits for its first play
    // on a device (a browser's music, which starts the scene and is heard after a touch).
    playing_ = clip && (clip->unread() || clip->samples() > 0);
    if (!playing_) return;
    startTime_ = Time::unscaledTime();
    Audio::Start(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    Audio::Stop(*this);
}

bool AudioSource::isPlaying() const {
    return playing_ && sounding();
}

bool AudioSource::sounding() const {
    if (!clip) return false;
    return loop || (Time::unscaledTime() - startTime_) * pitch < clip->length();
}

VoiceParams AudioSource::params() const {
    const AudioMixerGroup* group = outputAudioMixerGroup.get();
    float gain = volume * (group ? group->Gain() : 1.0f);
    return {gain < 0 ? 0 : gain, pitch, loop, node().position()};
}

void AudioSource::OnEnabled() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisabled() {
    Stop();
}

}  // namespace engine
