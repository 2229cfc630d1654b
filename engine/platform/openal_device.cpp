#include "engine/platform/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"

#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

namespace engine {

namespace {

// Within this distance a sound is heard at full gain; beyond it, it falls off as 1/distance.
constexpr float kFullGainDistance = 12;
constexpr float kMaxDistance = 200;
// A streamed clip plays from a queue of this many buffers of kStreamFrames each, refilled as they
// are played: about 0.7 s ahead, so a frame that comes late does not run the queue dry.
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 8192;
// The ids of streamed clips are kept apart from OpenAL's buffer names.
constexpr unsigned kFirstStreamId = 0x80000000u;

// The engine's axes have z forward; OpenAL looks down -z.
void ToAl(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

class OpenAlDevice : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        alcMakeContextCurrent(context_);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
#ifndef __EMSCRIPTEN__
        ALCint limiter = ALC_FALSE;
        alcGetIntegerv(device_, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
        limits_ = limiter == ALC_TRUE;
#endif
    }
    ~OpenAlDevice() override {
        Current();
        for (auto [voice, buffer] : voices_) {
            EndStream(voice);
            alDeleteSources(1, &voice);
        }
        for (ALuint buffer : buffers_)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    unsigned CreateBuffer(const AudioClip& clip) override {
        if (clip.streamed()) {
            streamedClips_.push_back({kFirstStreamId + nextStream_++, &clip});
            return streamedClips_.back().id;
        }
        const Pcm& pcm = clip.pcm();
        if (pcm.samples.empty() || pcm.sampleRate <= 0) return 0;
        Current();
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2),
                     pcm.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            if (buffer) alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_.push_back(buffer);
        return buffer;
    }

    void DeleteBuffer(unsigned buffer) override {
        Current();
        if (buffer >= kFirstStreamId) {
            for (auto& [voice, held] : voices_)
                if (held == buffer) {
                    EndStream(voice);
                    held = 0;
                }
            std::erase_if(streamedClips_, [buffer](const auto& c) { return c.id == buffer; });
            return;
        }
        // OpenAL keeps a buffer that a source still holds, so those sources let go of it first.
        for (auto& [voice, held] : voices_) {
            if (held != buffer) continue;
            alSourceStop(voice);
            alSourcei(voice, AL_BUFFER, 0);
            held = 0;
        }
        alDeleteBuffers(1, &buffer);
        std::erase(buffers_, buffer);
    }

    unsigned CreateVoice() override {
        Current();
        alGetError();
        ALuint voice = 0;
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcef(voice, AL_REFERENCE_DISTANCE, kFullGainDistance);
        alSourcef(voice, AL_MAX_DISTANCE, kMaxDistance);
        voices_.emplace_back(voice, 0);
        return voice;
    }

    void DeleteVoice(unsigned voice) override {
        Current();
        EndStream(voice);
        alDeleteSources(1, &voice);
        std::erase_if(voices_, [voice](const auto& v) { return v.first == voice; });
    }

    void StartVoice(unsigned voice, unsigned buffer, const VoiceParams& params) override {
        Current();
        EndStream(voice);
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        for (auto& [v, held] : voices_)
            if (v == voice) held = buffer;
        if (buffer >= kFirstStreamId) {
            BeginStream(voice, buffer, params.loop);
            Apply(voice, params, false);
        } else {
            alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
            Apply(voice, params, params.loop);
        }
        alSourcePlay(voice);
    }

    void StopVoice(unsigned voice) override {
        Current();
        alSourceStop(voice);
        EndStream(voice);
    }

    void UpdateVoice(unsigned voice, const VoiceParams& params) override {
        Current();
        Stream* stream = StreamOn(voice);
        if (stream) stream->loop = params.loop;
        // A stream loops by starting its decoder again, never by replaying its queue.
        Apply(voice, params, !stream && params.loop);
    }

    void SetListener(const ListenerPlacement& listener) override {
        Current();
        ALfloat position[3];
        ToAl(listener.position, position);
        ALfloat orientation[6];
        ToAl(listener.forward, orientation);
        ToAl(listener.up, orientation + 3);
        alListenerfv(AL_POSITION, position);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    void Advance(double seconds) override {
        Feed();
        Render(seconds);
    }
    bool limitsOutput() const override {
        return limits_;
    }

protected:
    virtual void Render(double) {}

    // Refills the queue of every stream with what its voice has played, and starts a voice again
    // that ran its queue dry (a frame came too late) while it still has sound to play.
    void Feed() {
        if (!streams_.empty()) Current();
        for (Stream& stream : streams_) {
            ALint played = 0;
            alGetSourcei(stream.voice, AL_BUFFERS_PROCESSED, &played);
            for (ALint i = 0; i < played; ++i) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(stream.voice, 1, &buffer);
                if (Fill(stream, buffer)) alSourceQueueBuffers(stream.voice, 1, &buffer);
            }
            ALint state = 0, queued = 0;
            alGetSourcei(stream.voice, AL_SOURCE_STATE, &state);
            alGetSourcei(stream.voice, AL_BUFFERS_QUEUED, &queued);
            if (state == AL_STOPPED && queued > 0 && played > 0) alSourcePlay(stream.voice);
        }
    }

    void Current() const {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }
    ALCdevice* device_;

private:
    struct StreamedClip {
        unsigned id;
        const AudioClip* clip;
    };
    // A voice playing a streamed clip: its decoder and the buffers it cycles through.
    struct Stream {
        ALuint voice;
        std::unique_ptr<VorbisStream> decoder;
        int sampleRate;
        bool loop;
        std::array<ALuint, kStreamBuffers> buffers{};
    };

    static void Apply(ALuint voice, const VoiceParams& params, bool loop) {
        ALfloat position[3];
        ToAl(params.position, position);
        alSourcef(voice, AL_GAIN, params.gain);
        alSourcef(voice, AL_PITCH, std::max(params.pitch, 0.01f));
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcefv(voice, AL_POSITION, position);
    }

    Stream* StreamOn(ALuint voice) {
        for (Stream& stream : streams_)
            if (stream.voice == voice) return &stream;
        return nullptr;
    }

    void BeginStream(ALuint voice, unsigned id, bool loop) {
        const AudioClip* clip = nullptr;
        for (const StreamedClip& c : streamedClips_)
            if (c.id == id) clip = c.clip;
        std::unique_ptr<VorbisStream> decoder = clip ? clip->OpenStream() : nullptr;
        if (!decoder) return;
        Stream& stream =
            streams_.emplace_back(Stream{voice, std::move(decoder), clip->frequency(), loop, {}});
        alGenBuffers(kStreamBuffers, stream.buffers.data());
        for (ALuint buffer : stream.buffers)
            if (Fill(stream, buffer)) alSourceQueueBuffers(voice, 1, &buffer);
    }

    void EndStream(ALuint voice) {
        Stream* stream = StreamOn(voice);
        if (!stream) return;
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
        alDeleteBuffers(kStreamBuffers, stream->buffers.data());
        std::erase_if(streams_, [voice](const Stream& s) { return s.voice == voice; });
    }

    // The next piece of the stream into `buffer`; false at the end of a stream that does not loop.
    bool Fill(Stream& stream, ALuint buffer) {
        const int channels = stream.decoder->channels();
        int frames = stream.decoder->Read(piece_.data(), kStreamFrames);
        if (frames < kStreamFrames && stream.loop) {
            stream.decoder->Rewind();
            frames +=
                stream.decoder->Read(piece_.data() + static_cast<std::size_t>(frames) * channels,
                                     kStreamFrames - frames);
        }
        if (frames <= 0) return false;
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, piece_.data(),
                     static_cast<ALsizei>(static_cast<std::size_t>(frames) * channels * 2),
                     stream.sampleRate);
        return true;
    }

    ALCcontext* context_;
    bool limits_ = false;  // the context runs OpenAL Soft's output limiter
    std::vector<std::pair<ALuint, ALuint>> voices_;  // each voice with the buffer it holds
    std::vector<ALuint> buffers_;
    std::vector<StreamedClip> streamedClips_;
    unsigned nextStream_ = 0;
    std::vector<Stream> streams_;
    std::vector<std::int16_t> piece_ = std::vector<std::int16_t>(kStreamFrames * 2);
};

#ifndef __EMSCRIPTEN__
constexpr int kBlockFrames = 512;

class LoopbackDevice final : public OpenAlDevice {
public:
    LoopbackDevice(ALCdevice* device, ALCcontext* context, int rate, AudioSink* sink,
                   LPALCRENDERSAMPLESSOFT render)
        : OpenAlDevice(device, context),
          rate_(rate),
          sink_(sink),
          render_(render),
          block_(static_cast<std::size_t>(kBlockFrames) * 2) {}

private:
    // Renders up to the frame that `seconds` more of time reaches, so the output stays in step
    // with the clock however the frames divide it.
    void Render(double seconds) override {
        Current();
        due_ += seconds * rate_;
        const auto target = static_cast<std::uint64_t>(std::floor(due_));
        while (rendered_ < target) {
            Feed();
            const int n =
                static_cast<int>(std::min<std::uint64_t>(target - rendered_, kBlockFrames));
            render_(device_, block_.data(), n);
            if (sink_) sink_->Write(block_.data(), n);
            rendered_ += static_cast<std::uint64_t>(n);
        }
    }

    int rate_;
    AudioSink* sink_;
    LPALCRENDERSAMPLESSOFT render_;
    std::vector<std::int16_t> block_;
    double due_ = 0;
    std::uint64_t rendered_ = 0;
};
#endif

}  // namespace

std::unique_ptr<AudioDevice> OpenSpeakerDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    // 100 mixes a second: a Play is heard within one 10 ms device period. The output limiter
    // keeps any number of voices from clipping.
#ifdef __EMSCRIPTEN__
    const ALCint attributes[] = {ALC_REFRESH, 100, 0};
#else
    const ALCint attributes[] = {ALC_REFRESH, 100, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    // A device that sets its own pace (a browser's Web Audio) refuses the rate.
    if (!context) context = alcCreateContext(device, nullptr);
    if (!context) {
        error = "the sound device would not take a context";
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context);
}

std::unique_ptr<AudioDevice> OpenLoopbackDevice(int sampleRate, AudioSink* sink,
                                                std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)sampleRate;
    (void)sink;
    error = "this build's OpenAL cannot render into memory";
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL cannot render into memory (no ALC_SOFT_loopback)";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        error = "OpenAL could not open a loopback device";
        return nullptr;
    }
    // No HRTF; the output limiter as on the speakers, so the file holds what a player hears.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = "OpenAL would not render 16-bit stereo at " + std::to_string(sampleRate) + " Hz";
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<LoopbackDevice>(device, context, sampleRate, sink, render);
#endif
}

}  // namespace engine
