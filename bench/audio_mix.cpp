/*
 * Measures the cost of mixing sixteen looping sources and the delay from a Play to its first
 * audible sample. Both benchmarks build the same stage, which sends the engine's mix through a
 * loopback device into a sink instead of to a sound card. Each Audio::Update advances the sound by
 * one frame, and the sink notes where in that output the tone begins.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/loop/engine_reset.hpp"
#include "engine/platform/openal_device.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSources = 16;
constexpr int kFrameSamples = static_cast<int>(engine::kMixRate * kFrame);

// Keeps nothing but where, since the last Restart, the first clearly audible frame came.
class OnsetSink final : public engine::AudioSink {
public:
    // Both fields go back together, since the onset is counted from the frames rendered after this
    // call.
    void Restart() {
        rendered = 0;
        firstLoud = -1;
    }
    void Write(const std::int16_t* samples, int frames) override {
        // Samples are interleaved left and right, and either side above 100 counts as audible. The
        // scan stops at the first hit, so later buffers cannot move the onset.
        for (int i = 0; i < frames && firstLoud < 0; ++i)
            if (std::abs(samples[2 * i]) > 100 || std::abs(samples[2 * i + 1]) > 100)
                firstLoud = rendered + i;
        // Added after the scan, so an onset at index 10 of a second buffer, following one of 256
        // frames, is recorded as 266.
        rendered += frames;
    }
    int rendered = 0;
    // -1 means nothing audible has come yet.
    int firstLoud = -1;
};

// The peak of 2000 leaves room for the mix: sixteen peaks add up to 32000, still within the 16-bit
// limit of 32767.
engine::Pcm Tone(float hertz, float seconds) {
    engine::Pcm pcm{1, engine::kMixRate, {}};
    const int frames = static_cast<int>(seconds * engine::kMixRate);
    for (int i = 0; i < frames; ++i)
        pcm.samples.push_back(static_cast<std::int16_t>(
            2000 * std::sin(2 * 3.14159265 * hertz * i / engine::kMixRate)));
    return pcm;
}

// A camera and `kSources` looping tones around it, all playing, through the loopback mix.
struct Stage {
    // Declared before the device so that it is destroyed after it; the device holds a pointer to
    // this sink.
    OnsetSink sink;
    std::unique_ptr<engine::AudioDevice> device;
    // Borrowed from the scene, which owns the components; not to be used once the scene is reset.
    std::vector<engine::AudioSource*> sources;

    Stage() {
        engine::ResetEngine();
        std::string error;
        device = engine::OpenLoopbackDevice(engine::kMixRate, &sink, error);
        if (!device) throw std::runtime_error(error);
        engine::Audio::SetDevice(device.get());
        engine::SceneManager::Register("mix", [this](engine::Scene& scene) {
            auto& camera = scene.CreateNode("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            for (int i = 0; i < kSources; ++i) {
                auto& node = scene.CreateNode("Source");
                // Spaces the sources evenly, 22.5 degrees apart on a circle of radius 8; source 4
                // is at 90 degrees, about (0, 0, 8).
                const float angle = 6.2831853f * static_cast<float>(i) / kSources;
                node.localPosition = {8 * std::cos(angle), 0, 8 * std::sin(angle)};
                auto& source = node.AddComponent<engine::AudioSource>();
                source.clip = engine::Assets::Create<engine::AudioClip>(
                    "tone", Tone(220.0f + 40.0f * static_cast<float>(i), 2));
                source.loop = true;
                sources.push_back(&source);
            }
        });
        engine::SceneManager::LoadScene("mix");
        // Applies the load at once, so the source list is filled before the constructor returns
        // and the benchmarks can use it directly.
        engine::SceneManager::ApplyPendingLoad();
    }
    ~Stage() {
        engine::SceneManager::Reset();
        // Audio lets go of the device here, while it still exists; the member itself is destroyed
        // only after this body ends.
        engine::Audio::SetDevice(nullptr);
        engine::ResetEngine();
    }
};

// One frame of the audio path: the listener, 16 playing sources and 1/60 s of mix.
void BM_MixSixteenSources(benchmark::State& state) {
    Stage stage;
    for (engine::AudioSource* source : stage.sources)
        source->Play();
    for (int i = 0; i < 10; ++i)
        engine::Audio::Update(kFrame);  // past the first buffers
    // Read after the warm-up frames, so allocations made while the sources start are not counted.
    std::size_t before = bench_support::allocations.load();
    // Each pass mixes 1/60 s of sound, so a pass taking 100 microseconds gives a core fraction of
    // 0.006.
    for (auto _ : state)
        engine::Audio::Update(kFrame);
    std::size_t allocated = bench_support::allocations.load() - before;
    // Seconds of one core per second of sound.
    state.counters["core_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixSixteenSources)->Unit(benchmark::kMicrosecond);

// A Play made during a frame is mixed into the sound of that same frame: how far into the
// frame's output its first samples lie, in milliseconds (the frame's output is one frame long).
void BM_PlayToFirstSamples(benchmark::State& state) {
    Stage stage;
    engine::AudioSource& source = *stage.sources.front();
    double latency = 0;
    std::int64_t heard = 0;
    for (auto _ : state) {
        source.Stop();
        // Runs one frame after the stop and before the sink restarts, so that what this frame
        // renders is not taken for the new onset.
        engine::Audio::Update(kFrame);
        stage.sink.Restart();
        source.Play();
        engine::Audio::Update(kFrame);
        // A pass with no audible sample is left out of the mean and shows up as a heard fraction
        // below 1.
        if (stage.sink.firstLoud >= 0) {
            latency += 1000.0 * stage.sink.firstLoud / engine::kMixRate;
            ++heard;
        }
    }
    // -1 marks a run in which no pass was heard, which a delay of 0 would hide.
    state.counters["play_to_sound_ms"] = heard ? latency / static_cast<double>(heard) : -1;
    state.counters["frame_ms"] = 1000.0 * kFrameSamples / engine::kMixRate;
    state.counters["heard_fraction"] =
        static_cast<double>(heard) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayToFirstSamples)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}
