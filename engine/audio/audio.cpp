#include "engine/audio/audio.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"

namespace engine {

namespace {

// The camera is looked up again only when it has gone, so a frame's sound allocates nothing.
Ref<Camera> listener;

// Never destroyed: sources of scenes torn down at exit still unregister safely.
std::vector<AudioSource*>& Sources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    device_ = device;
    ++deviceNumber_;
}

void Audio::Reset() {
    SetDevice(nullptr);
    listener = nullptr;
}

void Audio::Register(AudioSource& source) {
    Sources().push_back(&source);
}

void Audio::Unregister(AudioSource& source) {
    ReleaseVoice(source);
    auto& sources = Sources();
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

void Audio::Update(float unscaledSeconds) {
    if (!device_) return;
    if (!listener || !listener->isActiveAndEnabled() ||
        !listener->node().CompareTag(kMainCameraTag))
        listener = Camera::main();
    if (const Camera* camera = listener.get()) {
        const SceneNode& at = camera->node();
        device_->SetListener({at.position(), at.forward(), at.up()});
    }
    for (AudioSource* source : Sources()) {
        if (!source->playing_ || source->voiceDevice_ != deviceNumber_ || !source->voice_) continue;
        if (source->isPlaying())
            device_->UpdateVoice(source->voice_, source->params());
        else
            source->playing_ = false;  // the device's voice has run out by itself
    }
    device_->Advance(unscaledSeconds);
}

void Audio::Start(AudioSource& source) {
    if (!device_) return;
    if (!source.voice_ || source.voiceDevice_ != deviceNumber_) {
        source.voice_ = device_->CreateVoice();
        source.voiceDevice_ = deviceNumber_;
    }
    unsigned buffer = BufferFor(*source.clip);
    if (source.voice_ && buffer) device_->StartVoice(source.voice_, buffer, source.params());
}

void Audio::Stop(AudioSource& source) {
    if (device_ && source.voice_ && source.voiceDevice_ == deviceNumber_)
        device_->StopVoice(source.voice_);
}

void Audio::ReleaseVoice(AudioSource& source) {
    if (device_ && source.voice_ && source.voiceDevice_ == deviceNumber_)
        device_->DeleteVoice(source.voice_);
    source.voice_ = 0;
}

unsigned Audio::BufferFor(AudioClip& clip) {
    if (!clip.buffer_ || clip.bufferDevice_ != deviceNumber_) {
        clip.buffer_ = device_->CreateBuffer(clip);
        clip.bufferDevice_ = deviceNumber_;
    }
    return clip.buffer_;
}

void Audio::ReleaseBuffer(AudioClip& clip) {
    if (device_ && clip.buffer_ && clip.bufferDevice_ == deviceNumber_)
        device_->DeleteBuffer(clip.buffer_);
    clip.buffer_ = 0;
}

}  // namespace engine
