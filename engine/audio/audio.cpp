#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/node.hpp"
#include "engine/time/time.hpp"

namespace engine {

namespace {

// The camera is looked up again only when it has gone, so a frame's sound allocates nothing.
Ref<Camera> listener;

// Never destroyed: sources of scenes torn down at exit still unregister safely.
std::vector<AudioSource*>& Sources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

// What the device is told for a voice heard at `level` of its full gain.
VoiceParams AtLevel(VoiceParams params, float level) {
    params.gain *= level;
    return params;
}

}  // namespace

void Audio::SetDevice(AudioDevice* device) {
    device_ = device;
    ++deviceNumber_;
    // The fading voices belong to the device that was set; its owner deletes them with it. Room
    // for a scene's worth of them is made now, so a fade never allocates in a frame.
    released_.clear();
    released_.reserve(64);
}

void Audio::Reset() {
    SetDevice(nullptr);
    listener = nullptr;
    sceneChange_ = false;
    master_ = 1;
}

void Audio::BeginSceneChange() {
    sceneChange_ = true;
}

void Audio::EndSceneChange() {
    sceneChange_ = false;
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
    const float fadeStep = unscaledSeconds / kFadeSeconds;
    // The limiter first: the worst case of this frame's voices, all at their peaks at once.
    float worst = 0;
    for (AudioSource* source : Sources()) {
        if (!source->playing_) continue;
        // A device that came after the play (a browser's, at the player's first touch) is
        // given what is still playing, from its start.
        if (source->voiceDevice_ != deviceNumber_ && source->isPlaying()) Start(*source);
        if (source->voiceDevice_ != deviceNumber_ || !source->voice_) continue;
        if (!source->isPlaying()) {
            source->playing_ = false;  // the device's voice has run out by itself
            continue;
        }
        source->fade_ = std::min(1.0f, source->fade_ + fadeStep);
        source->sent_ = source->params();
        worst += source->clip->peak_ * source->sent_.gain * source->fade_;
    }
    for (Released& r : released_) {
        r.level = std::max(0.0f, r.level - fadeStep);
        worst += r.peak * r.params.gain * r.level;
    }
    const float ceiling = device_->limitsOutput() ? kCeilingOverDeviceLimiter : kCeiling;
    const float limit = worst > ceiling ? ceiling / worst : 1.0f;
    master_ = std::min(limit, master_ + unscaledSeconds / kReleaseSeconds);
    for (AudioSource* source : Sources())
        if (source->playing_ && source->voiceDevice_ == deviceNumber_ && source->voice_)
            device_->UpdateVoice(source->voice_, AtLevel(source->sent_, source->fade_ * master_));
    StepReleased();
    device_->Advance(unscaledSeconds);
}

void Audio::StepReleased() {
    // A voice is deleted once it has been mixed at silence for a frame.
    for (std::size_t i = released_.size(); i-- > 0;) {
        Released& r = released_[i];
        if (r.level <= 0 && r.silent) {
            device_->DeleteVoice(r.voice);
            r = released_.back();
            released_.pop_back();
            continue;
        }
        r.silent = r.level <= 0;
        device_->UpdateVoice(r.voice, AtLevel(r.params, r.level * master_));
    }
}

void Audio::Start(AudioSource& source) {
    if (!device_) return;
    // A clip whose file has not come yet starts once it has: Update asks again each frame.
    if (source.clip->samples() == 0 && source.clip->unread()) return;
    const unsigned buffer = BufferFor(*source.clip);
    source.fade_ = sceneChange_ ? 0.0f : 1.0f;
    if (sceneChange_ && source.loop && buffer && Adopt(source, buffer)) return;
    if (!source.voice_ || source.voiceDevice_ != deviceNumber_) {
        source.voice_ = device_->CreateVoice();
        source.voiceDevice_ = deviceNumber_;
    }
    source.sent_ = source.params();
    if (source.voice_ && buffer)
        device_->StartVoice(source.voice_, buffer, AtLevel(source.sent_, source.fade_ * master_));
}

bool Audio::Adopt(AudioSource& source, unsigned buffer) {
    auto found = std::find_if(released_.begin(), released_.end(), [buffer](const Released& r) {
        return r.buffer == buffer && r.params.loop;
    });
    if (found == released_.end()) return false;
    if (source.voice_ && source.voiceDevice_ == deviceNumber_) device_->DeleteVoice(source.voice_);
    source.voice_ = found->voice;
    source.voiceDevice_ = deviceNumber_;
    source.startTime_ = found->startTime;
    source.fade_ = found->level;
    source.sent_ = source.params();
    device_->UpdateVoice(source.voice_, AtLevel(source.sent_, source.fade_ * master_));
    *found = released_.back();
    released_.pop_back();
    return true;
}

void Audio::Stop(AudioSource& source) {
    if (!device_ || !source.voice_ || source.voiceDevice_ != deviceNumber_) return;
    // A clip still sounding fades out rather than stopping dead.
    if (source.sounding())
        Release(source);
    else
        device_->StopVoice(source.voice_);
}

void Audio::Release(AudioSource& source) {
    const AudioClip* clip = source.clip.get();
    released_.push_back({source.voice_, clip ? clip->buffer_ : 0u, clip ? clip->peak_ : 1.0f,
                         source.sent_, source.fade_, source.startTime_});
    source.voice_ = 0;
}

void Audio::ReleaseVoice(AudioSource& source) {
    if (device_ && source.voice_ && source.voiceDevice_ == deviceNumber_) {
        if (source.isPlaying())
            Release(source);
        else
            device_->DeleteVoice(source.voice_);
    }
    source.voice_ = 0;
}

unsigned Audio::BufferFor(AudioClip& clip) {
    if (!clip.buffer_ || clip.bufferDevice_ != deviceNumber_) {
        clip.buffer_ = device_->CreateBuffer(clip);
        clip.bufferDevice_ = deviceNumber_;
        clip.peak_ = clip.peak();
    }
    return clip.buffer_;
}

void Audio::ReleaseBuffer(AudioClip& clip) {
    if (device_ && clip.buffer_ && clip.bufferDevice_ == deviceNumber_)
        device_->DeleteBuffer(clip.buffer_);
    clip.buffer_ = 0;
}

}  // namespace engine
