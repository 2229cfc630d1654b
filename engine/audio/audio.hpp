#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

class AudioClip;
class AudioDevice;
class AudioSource;

// The process's sound output: the device the sources play through (none in tests without
// one: sources then keep time and play silently), and the step that keeps the device in
// line with the scene once a frame.
class Audio {
public:
    // Not owned; the backend keeps it until it sets another one or none.
    static void SetDevice(AudioDevice* device);
    static AudioDevice* device() { return device_; }
    // Once a frame after the scene has moved: the listener (the main camera) takes its place, each
    // playing source its node's place and gain, and the device is given the frame's time.
    static void Update(float unscaledSeconds);
    // No device, and the listener looked up afresh.
    static void Reset();

    // How long a voice takes to fade out when its source stops or goes, and to fade in when it
    // starts during a scene change: short enough to feel instant, long enough not to click.
    static constexpr float kFadeSeconds = 0.04f;
    // The master limiter holds the sum of every voice's peak under a ceiling, so no number of
    // voices clips; it lets go again over kReleaseSeconds. Peaks seldom meet, so on a device with
    // an output limiter of its own the sum may go a little past full scale (one loud effect over
    // the music is left alone) and the device takes what an unlucky meeting leaves; on one
    // without, the sum stays under -1 dBFS.
    static constexpr float kCeiling = 0.89f;
    static constexpr float kCeilingOverDeviceLimiter = 1.4f;
    static constexpr float kReleaseSeconds = 0.25f;

    // Brackets a scene change: voices started inside it fade in, and a looping clip the old
    // scene was playing that the new scene starts again carries on where it was.
    static void BeginSceneChange();
    static void EndSceneChange();

private:
    friend class AudioSource;
    friend class AudioClip;
    static void Register(AudioSource& source);
    static void Unregister(AudioSource& source);
    static void Start(AudioSource& source);
    static void Stop(AudioSource& source);
    static void ReleaseVoice(AudioSource& source);
    static void ReleaseBuffer(AudioClip& clip);
    static unsigned BufferFor(AudioClip& clip);
    // The voice goes on alone, fading out, and is deleted once silent.
    static void Release(AudioSource& source);
    // A fading voice of the old scene that plays `buffer` in a loop, taken over by `source`.
    static bool Adopt(AudioSource& source, unsigned buffer);
    static void StepReleased();

    struct Released {
        unsigned voice;
        unsigned buffer;
        float peak;
        VoiceParams params;  // as last sent, at full level
        float level;
        float startTime;
        bool silent = false;  // mixed at level 0 once already
    };
    static inline std::vector<Released> released_;
    static inline bool sceneChange_ = false;
    static inline float master_ = 1;

    static inline AudioDevice* device_ = nullptr;
    // Each device set gets a new number, so ids made on an earlier one are never used again.
    static inline std::uint64_t deviceNumber_ = 0;
};

}  // namespace engine
