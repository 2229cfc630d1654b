#pragma once

#include <cstdint>

#include "engine/math/vec.hpp"

namespace engine {

class AudioClip;

// What a voice plays with; set when it starts and again every frame while it plays.
struct VoiceParams {
    float gain = 1;  // linear: the source's volume times its mixer route
    float pitch = 1;
    bool loop = false;
    Vec3 position;  // world position; only mono clips are placed, stereo ones play as they are
};

struct ListenerPlacement {
    Vec3 position;
    Vec3 forward = Vec3::Forward();
    Vec3 up = Vec3::Up();
};

// Receives rendered sound: `frames` frames of interleaved 16-bit stereo.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Write(const std::int16_t* samples, int frames) = 0;
};

// A sound output the engine mixes through: clip buffers, voices that play them at a place, and
// the listener. Ids are never 0; 0 means "none" (the device could not make one).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual unsigned CreateBuffer(const AudioClip& clip) = 0;
    virtual void DeleteBuffer(unsigned buffer) = 0;
    virtual unsigned CreateVoice() = 0;
    virtual void DeleteVoice(unsigned voice) = 0;
    // Plays `buffer` on `voice` from its beginning.
    virtual void StartVoice(unsigned voice, unsigned buffer, const VoiceParams& params) = 0;
    virtual void StopVoice(unsigned voice) = 0;
    virtual void UpdateVoice(unsigned voice, const VoiceParams& params) = 0;
    virtual void SetListener(const ListenerPlacement& listener) = 0;
    // `seconds` of time have passed: a device that renders into memory mixes that much now; a
    // device with its own clock does nothing.
    virtual void Advance(double seconds) = 0;
    // Whether the device holds its own output under full scale, however loud the mix.
    virtual bool limitsOutput() const = 0;
};

}  // namespace engine
