#pragma once

#include <cstdint>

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

    static inline AudioDevice* device_ = nullptr;
    // Each device set gets a new number, so ids made on an earlier one are never used again.
    static inline std::uint64_t deviceNumber_ = 0;
};

}  // namespace engine
