/*
 * Checks sound at three depths: mixer and source state without a device, the samples a Loopback
 * records, and the gains handed to a device that renders nothing. A test usually builds a small
 * scene, puts tones on a node, steps the world and then measures the recording or asks the source.
 * Recorded samples are interleaved stereo at 48000 frames a second, and the time windows given to
 * the measuring helpers count from the moment the Loopback was made, not from the start of the
 * world. Sounds move on only as the world is stepped, so each measured window has to end before
 * the time stepped so far. A separate fixture writes and reads clip files in the test world's data
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/wav.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::Loopback;
using testing_support::Rms;
using testing_support::TestWorld;
using testing_support::Tone;

namespace {

// One step at 60 frames a second, which is 800 sample frames at 48000 Hz. Tests that compare
// sample steps or gains pass it to their TestWorld to fix the frame length.
constexpr float kFrame = 1.0f / 60.0f;

// A camera at the origin looking along +z, and an empty node to hang sources on.
struct Stage {
    // Borrowed from the scene that made the nodes, so both pointers are good only while that scene
    // is loaded.
    SceneNode* camera = nullptr;
    SceneNode* stand = nullptr;
};

// Loads the scene and hands back pointers to its two nodes. The builder writes into the local
// stage by reference, so it has to run before this function returns. The default position is
// straight ahead of the camera, which keeps a mono tone centred.
Stage LoadStage(TestWorld& world, Vec3 standAt = {0, 0, 5}) {
    Stage stage;
    world.Load("audio", [&stage, standAt](Scene& scene) {
        stage.camera = &scene.CreateNode("Main Camera");
        stage.camera->tag = "MainCamera";
        stage.camera->AddComponent<Camera>();
        stage.stand = &scene.CreateNode("Stand");
        stage.stand->localPosition = standAt;
    });
    return stage;
}

// Takes the length first, while Tone takes the pitch first, so the two are swapped on the way
// through.
AudioClip& ToneClip(float seconds, int channels = 1, float hertz = 440) {
    return Assets::Create<AudioClip>("tone", Tone(hertz, seconds, channels));
}

// Adds a source that is ready but not started, so a test can set loop, pitch, volume or group
// before calling Play. The component is added to a node that is already in the scene, so
// playOnAwake set on the result first matters the next time the node is enabled.
AudioSource& SourceOn(SceneNode& node, AudioClip& clip) {
    auto& source = node.AddComponent<AudioSource>();
    source.clip = clip;
    return source;
}

// Gains follow 10^(dB/20) and multiply along the path to the master: -20 dB over -20 dB is 0.1 *
// 0.1 = 0.01. At -80 dB and below silence is expected; the formula alone would give 0.0001 at -80,
// which is as large as the tolerance. The last case also shows that a level of -200 is kept as
// given and read back unclamped.
TEST(AudioMixerTest, GroupsAttenuateThroughTheirParentsAndExposedParametersSetThem) {
    TestWorld world;
    auto& mixer = Assets::Create<AudioMixer>("Mixer");
    AudioMixerGroup& sfx = mixer.AddGroup("SFX", mixer.master());
    mixer.ExposeVolume("volume", mixer.master());
    mixer.ExposeVolume("sfx", sfx);
    struct Case {
        float master, group, gain;
    };
    for (Case c : {Case{0, 0, 1}, Case{-20, 0, 0.1f}, Case{0, -40, 0.01f}, Case{-20, -20, 0.01f},
                   Case{-80, 0, 0}, Case{0, -80, 0}, Case{0, -200, 0}}) {
        EXPECT_TRUE(mixer.SetFloat("volume", c.master));
        EXPECT_TRUE(mixer.SetFloat("sfx", c.group));
        EXPECT_NEAR(sfx.Gain(), c.gain, 1e-4f) << c.master << " dB over " << c.group << " dB";
        // Starts at a value no case uses, so a GetFloat that returned true without writing its
        // result would be caught.
        float read = 1;
        EXPECT_TRUE(mixer.GetFloat("sfx", read));
        EXPECT_EQ(read, c.group);
    }
    EXPECT_EQ(mixer.FindGroup("SFX"), &sfx);
    EXPECT_EQ(sfx.path(), "Master/SFX");
}

// Each lookup is made twice and has to fail both times, but the log may name the missing group and
// parameter once, so a call repeated every frame does not flood it.
TEST(AudioMixerTest, AnUnknownGroupOrParameterIsLoggedOnceByName) {
    TestWorld world;
    auto& mixer = Assets::Create<AudioMixer>("Mixer");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mixer.FindGroup("Voices"), nullptr);
        EXPECT_FALSE(mixer.SetFloat("speech", -10));
    }
    EXPECT_EQ(world.CountLogged("no group 'Voices'"), 1);
    EXPECT_EQ(world.CountLogged("no exposed parameter 'speech'"), 1);
}

// The clip lasts 0.5 s and is looked at after 0.4 s and 0.9 s. Pitch divides the length: at 2 it
// ends after 0.25 s, before the first look, and at 0.5 it lasts 1 s and outlives both. Stopping
// wins over looping.
TEST(AudioSourceTest, PlaysForTheClipsLengthUnlessLoopedOrStopped) {
    TestWorld world;  // no sound device: sources keep their time and play silently
    Stage stage = LoadStage(world);
    AudioClip& clip = ToneClip(0.5f);
    struct Case {
        const char* what;
        bool loop;
        bool stop;
        float pitch;
        bool playingAt0_4;
        bool playingAt0_9;
    };
    for (Case c :
         {Case{"once", false, false, 1, true, false}, Case{"looped", true, false, 1, true, true},
          Case{"stopped", true, true, 1, false, false},
          Case{"twice as fast", false, false, 2, false, false},
          Case{"half as fast", false, false, 0.5f, true, true}}) {
        AudioSource& source = SourceOn(*stage.stand, clip);
        source.loop = c.loop;
        source.pitch = c.pitch;
        source.Play();
        EXPECT_TRUE(source.isPlaying()) << c.what;
        if (c.stop) source.Stop();
        world.StepFor(0.4f);
        EXPECT_EQ(source.isPlaying(), c.playingAt0_4) << c.what;
        world.StepFor(0.5f);
        EXPECT_EQ(source.isPlaying(), c.playingAt0_9) << c.what;
        // The next case puts a new source on the same stand, so the old one is removed and given a
        // frame to go.
        Destroy(source);
        world.Step();
    }
}

// The two sources sit on different nodes because switching a node off and SendMessage both address
// the node, and the quiet one has to stay out of it.
TEST(AudioSourceTest, PlaysWhenEnabledOnlyIfAskedStopsWhenDisabledAndAnswersByName) {
    TestWorld world;
    Stage stage = LoadStage(world);
    AudioClip& clip = ToneClip(5);
    AudioSource& quiet = SourceOn(*stage.stand, clip);
    SceneNode& other = stage.stand->CreateChild("Other");
    AudioSource& eager = SourceOn(other, clip);
    eager.playOnAwake = true;
    // The source was added to an active node before playOnAwake was set, so the node is switched
    // off and on to enable it again with the flag in place.
    other.SetActive(false);
    other.SetActive(true);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_TRUE(eager.isPlaying());
    other.SetActive(false);
    EXPECT_FALSE(eager.isPlaying());

    other.SetActive(true);
    // The message is matched by name with the component's own Stop and Play, so the result must be
    // the same as calling them directly.
    other.SendMessage("Stop");
    EXPECT_FALSE(eager.isPlaying());
    other.SendMessage("Play");
    EXPECT_TRUE(eager.isPlaying());

    AudioSource& empty = stage.stand->AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying()) << "a source without a clip has nothing to play";
}

// A source's clock ignores the time scale. With the scale at 0 the 1 s clip is still playing and
// audible after 0.5 s, and is over after 1.1 s as it would be at normal speed.
TEST(AudioSourceTest, PlaysOnWhileGameTimeIsStopped) {
    TestWorld world;
    Loopback out;
    Stage stage = LoadStage(world);
    AudioSource& source = SourceOn(*stage.stand, ToneClip(1));
    Time::SetTimeScale(0);
    source.Play();
    world.StepFor(0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(Rms(out.sink.samples, 0.1f, 0.5f), 0.05f);
    world.StepFor(0.6f);
    EXPECT_FALSE(source.isPlaying());
}

// Each round runs 90 frames and counts what was rendered: 72000 sample frames at 1/60 s, 144000 at
// 1/30 s and 30240 at 0.007 s. The tolerance of one covers the whole round, so a device that lost
// one sample to rounding in each frame would be 90 short and fail.
TEST(LoopbackTest, RendersInStepWithTheFrames) {
    TestWorld world;
    Loopback out;
    LoadStage(world);
    for (float frame : {1.0f / 60, 1.0f / 30, 0.007f}) {
        const int before = out.sink.frames();
        world.StepWith(frame, 90);
        EXPECT_NEAR(out.sink.frames() - before, 90 * frame * 48000, 1.0) << frame;
    }
}

// The 0.3 s clip is started 0.5 s into the recording, so it should sound until 0.8 s. The two
// level windows lie on either side of that end, 0.55 to 0.75 s and 0.85 to 1.0 s, with room left
// for the edges.
TEST(LoopbackTest, APlayIsHeardFromTheFrameItWasCalledIn) {
    TestWorld world;
    Loopback out;
    Stage stage = LoadStage(world);
    AudioSource& source = SourceOn(*stage.stand, ToneClip(0.3f));
    world.StepFor(0.5f);
    // Taken just before Play, so the first audible sample has to fall within the 800 sample frames
    // that the next step renders.
    const int playedAt = out.sink.frames();
    source.Play();
    world.StepFor(0.5f);
    // Above the device's dither of a step or two.
    int first = -1;
    // Index 2 * i is the left channel of frame i. If nothing is loud enough, first stays -1 and
    // the check against playedAt fails.
    for (int i = 0; i < out.sink.frames() && first < 0; ++i)
        if (std::abs(out.sink.samples[2 * i]) > 100) first = i;
    EXPECT_GE(first, playedAt);
    EXPECT_LT(first, playedAt + static_cast<int>(kFrame * 48000));
    EXPECT_GT(Rms(out.sink.samples, 0.55f, 0.75f), 0.1f);
    EXPECT_LT(Rms(out.sink.samples, 0.85f, 1.0f), 1e-4f) << "the clip has ended";
}

// A browser opens the sound device only at the player's first touch, after the music began.
TEST(LoopbackTest, ADeviceThatComesLaterPlaysWhatIsStillPlaying) {
    TestWorld world;
    Stage stage = LoadStage(world);
    AudioSource& music = SourceOn(*stage.stand, ToneClip(0.2f));
    music.loop = true;
    AudioSource& shot = SourceOn(*stage.stand, ToneClip(0.1f, 1, 880));
    music.Play();
    shot.Play();
    world.StepFor(0.5f);  // the one-shot is over, the loop goes on
    // Its recording begins here, at 0.5 s of world time, so the window from 0.1 to 0.4 s below is
    // 0.6 to 0.9 s after Play. The loop can only be heard there if the new device picked up a
    // source that started before it existed.
    Loopback out;
    world.StepFor(0.5f);
    EXPECT_GT(Rms(out.sink.samples, 0.1f, 0.4f), 0.1f) << "the looping source is not heard";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(shot.isPlaying());
}

// Levels are compared as ratios, so the test does not depend on how loud a tone at full level is
// recorded. Each case gets its own world and Loopback, so the same window from 0.2 to 0.7 s fits
// them all.
TEST(LoopbackTest, TheMixerGroupAndVolumeSetTheLevelHeard) {
    struct Case {
        const char* what;
        float volume;
        float groupDb;
        bool routed;
        float ratio;  // RMS against the source at full level, unrouted
    };
    // The first entry is the reference for every ratio, so the full, unrouted case has to stay
    // first in the table.
    std::vector<float> heard;
    const Case cases[] = {{"full", 1, 0, false, 1},
                          {"half volume", 0.5f, 0, true, 0.5f},
                          {"group at -20 dB", 1, -20, true, 0.1f},
                          {"group silent", 1, -80, true, 0},
                          {"unrouted ignores the group", 1, -80, false, 1}};
    for (const Case& c : cases) {
        TestWorld world;
        Loopback out;
        Stage stage = LoadStage(world);
        auto& mixer = Assets::Create<AudioMixer>("Mixer");
        AudioMixerGroup& group = mixer.AddGroup("SFX", mixer.master());
        group.SetVolumeDb(c.groupDb);
        AudioSource& source = SourceOn(*stage.stand, ToneClip(1));
        source.volume = c.volume;
        if (c.routed) source.outputAudioMixerGroup = group;
        source.Play();
        world.StepFor(0.8f);
        heard.push_back(Rms(out.sink.samples, 0.2f, 0.7f));
        // Checked before the division: a silent reference would make the ratios meaningless.
        EXPECT_GT(heard.front(), 0.05f);
        EXPECT_NEAR(heard.back() / heard.front(), c.ratio, 0.02f) << c.what;
    }
}

// The stand is 30 units to the side and 1 ahead, almost square to the camera, so a mono tone
// should be clearly one-sided. One side counts as louder at 1.5 times the other. The stereo tone
// at the same place has to stay below that both ways, as its channels are not placed in space.
TEST(LoopbackTest, AMonoSourceIsHeardWhereItsNodeIsAndAStereoOneAsItIs) {
    struct Case {
        const char* what;
        Vec3 at;
        int channels;
        bool louderLeft, louderRight;
    };
    for (Case c : {Case{"right of the camera", {30, 0, 1}, 1, false, true},
                   Case{"left of the camera", {-30, 0, 1}, 1, true, false},
                   Case{"stereo, placed right", {30, 0, 1}, 2, false, false}}) {
        TestWorld world;
        Loopback out;
        Stage stage = LoadStage(world, c.at);
        AudioSource& source = SourceOn(*stage.stand, ToneClip(1, c.channels));
        source.Play();
        world.StepFor(0.5f);
        const float left = testing_support::ChannelRms(out.sink.samples, 0);
        const float right = testing_support::ChannelRms(out.sink.samples, 1);
        // The stereo case expects neither side to be louder, which two silent channels would also
        // satisfy, so some sound is asked for first.
        EXPECT_GT(left + right, 0.05f) << c.what;
        EXPECT_EQ(left > 1.5f * right, c.louderLeft) << c.what;
        EXPECT_EQ(right > 1.5f * left, c.louderRight) << c.what;
    }
}

// The same placement as the right-hand case above, but with the camera turned half round about the
// vertical axis. Only the camera moves, so the swap of sides has to come from the listener taking
// its facing from it.
TEST(LoopbackTest, TheListenerTurnsWithTheCamera) {
    TestWorld world;
    Loopback out;
    Stage stage = LoadStage(world, {30, 0, 1});
    stage.camera->SetEulerAngles({0, 180, 0});  // now the source is on the camera's left
    AudioSource& source = SourceOn(*stage.stand, ToneClip(1));
    source.Play();
    world.StepFor(0.5f);
    EXPECT_GT(testing_support::ChannelRms(out.sink.samples, 0),
              1.5f * testing_support::ChannelRms(out.sink.samples, 1));
}

// Every test gets its own world, and so its own data folder. The counts of other files' bytes rely
// on this: whatever is found there was written by the test itself.
class ClipFileTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return world.dataDir() + "/" + name; }
    TestWorld world;
};

// The bytes of every file in the folder but `except`.
std::uintmax_t OtherFilesBytes(const std::string& folder, const std::string& except) {
    std::uintmax_t bytes = 0;
    // Reads the top level only and takes the size of each entry, so the folder should hold plain
    // files when this is called.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != except) bytes += entry.file_size();
    return bytes;
}

// The sink puts an empty WAV at the target path at once, streams samples to another file in the
// same folder, and replaces the target only in Close. A reader therefore finds either a valid
// empty file or the whole sound. The test looks at the folder before Close, after it, and after a
// sink dropped without it.
TEST_F(ClipFileTest, AWavWrittenByTheSinkGoesToDiskAsItComesAndReadsBackAsTheSameSamples) {
    std::string error;
    auto sink = WavFileSink::Open(File("out.wav"), 48000, error);
    ASSERT_TRUE(sink) << error;
    Pcm tone = Tone(300, 1.5f, 2);
    sink->Write(tone.samples.data(), tone.frames());
    auto empty = Files::ReadBytes(File("out.wav"));
    ASSERT_TRUE(empty) << "made when opened";
    auto none = ParseWav(*empty, error);
    ASSERT_TRUE(none) << error;
    EXPECT_EQ(none->frames(), 0) << "and replaced only when closed";
    // The right side counts samples, not bytes. The tone is 1.5 s * 48000 * 2 = 144000 samples of
    // two bytes, 288000 bytes in all, so this asks for more than half of it to be on disk before
    // Close.
    EXPECT_GT(OtherFilesBytes(world.dataDir(), "out.wav"), tone.samples.size())
        << "most of the sound is on the disk already, not held in memory";
    ASSERT_TRUE(sink->Close(error)) << error;
    EXPECT_EQ(OtherFilesBytes(world.dataDir(), "out.wav"), 0u) << "no temporary file is left";
    auto& clip = Assets::Create<AudioClip>("read");
    ASSERT_TRUE(clip.LoadFile(File("out.wav")));
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 48000);
    EXPECT_FLOAT_EQ(clip.length(), 1.5f);
    // Exact equality: 16-bit samples have to survive writing and reading without any rescaling or
    // dither.
    EXPECT_EQ(clip.pcm().samples, tone.samples);

    // A run that never closes its sink (it failed) leaves the empty file and nothing else.
    auto dropped = WavFileSink::Open(File("dropped.wav"), 48000, error);
    ASSERT_TRUE(dropped) << error;
    dropped->Write(tone.samples.data(), tone.frames());
    // Destroys the sink without Close, which has to remove its temporary file and leave the target
    // alone.
    dropped.reset();
    ASSERT_TRUE(ParseWav(*Files::ReadBytes(File("dropped.wav")), error)) << error;
    // The finished out.wav is still in the folder, so its size is all that may remain besides the
    // dropped file.
    EXPECT_EQ(OtherFilesBytes(world.dataDir(), "dropped.wav"),
              std::filesystem::file_size(File("out.wav")));
}

// Each failure has to be logged as an error with the full path and a fitting reason, and leave the
// clip at length 0 so that it has nothing to play.
TEST_F(ClipFileTest, AnUnreadableClipNamesItsFileAndStaysSilent) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Names RIFF and WAVE and then ends, so the file is recognised as a WAV and fails one step
    // later than plain text does, for want of a format chunk.
    const std::vector<std::uint8_t> noData = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    const Case cases[] = {
        {"missing.ogg", {}, ""},
        {"cut.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "Ogg Vorbis"},
        {"text.wav", {'h', 'e', 'l', 'l', 'o'}, "neither"},
        {"empty.wav", noData, "no format chunk"},
    };
    for (const Case& c : cases) {
        // The missing case has no bytes and is not written, so loading it meets a path with no
        // file.
        if (!c.bytes.empty()) {
            ASSERT_TRUE(Files::WriteBytes(File(c.file), c.bytes));
        }
        auto& clip = Assets::Create<AudioClip>(c.file);
        EXPECT_FALSE(clip.LoadFile(File(c.file)));
        EXPECT_TRUE(world.Logged(File(c.file), LogLevel::Error)) << c.file;
        EXPECT_TRUE(world.Logged(c.reason, LogLevel::Error)) << c.file;
        EXPECT_EQ(clip.length(), 0);
    }
}

// Open has to refuse before it creates anything. It does not make missing parent folders, and it
// does not accept a folder or a device as its target, since closing would put a file in that
// place.
TEST_F(ClipFileTest, AWavFileThatCannotBeMadeSaysWhyAndTouchesNothing) {
    ASSERT_TRUE(Files::CreateFolder(File("folder")));
    struct Case {
        std::string path;
        std::string named;  // what the message must name
        const char* reason;
    };
    for (const Case& c : {Case{File("no/such/folder/out.wav"), File("no/such/folder/"), "No such"},
                          Case{File("folder"), File("folder"), "is a folder"},
                          Case{"/dev/null", "/dev/null", "is a device"}}) {
        std::string error;
        EXPECT_FALSE(WavFileSink::Open(c.path, 48000, error)) << c.path;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(Files::FolderExists(File("folder")));
}

}  // namespace

namespace {

// The largest change between two neighbouring samples of one channel over [from, to) seconds,
// as a fraction of full scale: a cut or a restart shows as a step far above a tone's own.
float LargestStep(const std::vector<std::int16_t>& stereo, float from, float to) {
    // The samples are interleaved, so the one before in the same channel is two back. Starting one
    // frame late keeps i - 2 inside the range: from 0 the first index is 2, compared with 0. Both
    // ends are clamped to the recording, so a window past its end measures 0.
    const auto first = std::min(stereo.size(), static_cast<std::size_t>(from * 48000) * 2 + 2);
    const auto last = std::min(stereo.size(), static_cast<std::size_t>(to * 48000) * 2);
    // An int because two 16-bit samples can differ by up to 65535. For the same reason the
    // returned fraction can come close to 2.
    int largest = 0;
    for (std::size_t i = first; i < last; ++i)
        largest = std::max(largest, std::abs(int(stereo[i]) - int(stereo[i - 2])));
    return static_cast<float>(largest) / 32768.0f;
}

// A scene with a looping stereo tone as its music and a mono tone as an effect, both started as
// the scene is made, as a sound manager does.
void LoadMusicStage(TestWorld& world, AudioClip& music, AudioClip& effect) {
    // Loading "stage" again runs this builder again, with new nodes and new calls to Play. The
    // clips are captured by reference and have to outlive each later load.
    world.Load("stage", [&music, &effect](Scene& scene) {
        SceneNode& camera = scene.CreateNode("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        AudioSource& loop = SourceOn(scene.CreateNode("Music"), music);
        loop.loop = true;
        loop.Play();
        SourceOn(scene.CreateNode("Effect"), effect).Play();
    });
}

}  // namespace

// The music holds 220 * 0.7 = 154 whole cycles, so its loop point makes no step of its own and any
// large step comes from a reload. The reloads fall at 0.5 s, inside the first loop, and at 0.87 s,
// which is 0.17 s into the second.
TEST(LoopbackTest, AReloadNeitherClicksNorRestartsTheMusic) {
    TestWorld world(kFrame);
    Loopback out;
    // 0.7 s of tone: the music is far into it, and past a whole loop, at each reload.
    AudioClip& music = Assets::Create<AudioClip>("music", Tone(220, 0.7f, 2, 0.3f));
    AudioClip& effect = Assets::Create<AudioClip>("effect", Tone(660, 2, 1, 0.3f));
    LoadMusicStage(world, music, effect);
    world.StepFor(0.5f);
    // The largest step while both tones play undisturbed, taken from 0.1 s on to leave out the
    // start. It is the yardstick for the limits below.
    const float steady = LargestStep(out.sink.samples, 0.1f, 0.5f);
    std::vector<float> reloads;
    for (float wait : {0.37f, 0.81f}) {
        // The time in the recording just before the reload, so the windows can be laid around it
        // afterwards.
        reloads.push_back(static_cast<float>(out.sink.frames()) / 48000);
        SceneManager::LoadScene("stage");
        world.StepFor(wait);
    }
    world.StepFor(0.3f);
    ASSERT_GT(steady, 0.001f);
    for (float at : reloads) {
        SCOPED_TRACE(at);
        // The effect's fade-out and fade-in add a little to the tone's own steps, no more.
        EXPECT_LT(LargestStep(out.sink.samples, at - 0.05f, at + 0.1f), 1.5f * steady);
        EXPECT_GT(Rms(out.sink.samples, at + 0.1f, at + 0.3f), 0.1f) << "both play on";
    }
    // The music went on from where it was: the same tone every loop, never started afresh.
    EXPECT_LT(LargestStep(out.sink.samples, 0.1f, reloads.back() + 0.5f), 1.5f * steady);
}

// A 220 Hz sine changes by at most about 3% of its peak from one sample to the next (2 * pi * 220
// / 48000), while a dead stop can drop the whole peak at once. The fade has to keep the steps near
// the tone's own, still be audible in the first 10 ms, and be over 0.1 s after the end.
TEST(LoopbackTest, AStoppedOrDestroyedSoundFadesOutInsteadOfStoppingDead) {
    struct Case {
        const char* what;
        void (*end)(AudioSource&);
    };
    const Case cases[] = {{"stopped", [](AudioSource& s) { s.Stop(); }},
                          {"destroyed", [](AudioSource& s) { Lifecycle::DestroyNow(s.node()); }},
                          {"disabled", [](AudioSource& s) { s.node().SetActive(false); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world(kFrame);
        Loopback out;
        Stage stage = LoadStage(world);
        AudioSource& source = SourceOn(*stage.stand, ToneClip(2, 1, 220));
        source.Play();
        world.StepFor(0.3f);
        const float steady = LargestStep(out.sink.samples, 0.1f, 0.3f);
        const float endedAt = static_cast<float>(out.sink.frames()) / 48000;
        // The source may not be touched after this call, as the destroyed case has removed its
        // node. The fade therefore has to go on without the component that started it.
        c.end(source);
        world.StepFor(0.3f);
        EXPECT_LT(LargestStep(out.sink.samples, endedAt - 0.02f, endedAt + 0.1f), 1.2f * steady);
        EXPECT_GT(Rms(out.sink.samples, endedAt, endedAt + 0.01f), 0.01f) << "still fading";
        EXPECT_LT(Rms(out.sink.samples, endedAt + 0.1f, endedAt + 0.3f), 1e-4f) << "then silent";
    }
}

// All 16 voices play the same clip from the same frame, so their peaks coincide and add up, the
// worst case for clipping. The sum must stay below full scale and still be loud, so turning
// everything far down would not pass.
TEST(LoopbackTest, NoNumberOfVoicesClips) {
    TestWorld world(kFrame);
    Loopback out;
    EXPECT_TRUE(Audio::device()->limitsOutput()) << "the loopback limits as the speakers do";
    Stage stage = LoadStage(world, {0, 0, 1});
    AudioClip& clip = ToneClip(1, 1, 110);
    for (int i = 0; i < 16; ++i)
        SourceOn(*stage.stand, clip).Play();
    world.StepFor(1.2f);
    // Counts both ends of the 16-bit range, with -32767 and -32768 alike taken as clipped.
    const auto full = std::count_if(out.sink.samples.begin(), out.sink.samples.end(),
                                    [](std::int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(full, 0) << "samples at full scale";
    EXPECT_GT(Rms(out.sink.samples, 0.3f, 0.9f), 0.3f) << "loud, held below full scale";
}


namespace {

// A device that only remembers the gain each voice was last given.
class GainRecorder final : public AudioDevice {
public:
    explicit GainRecorder(bool limits) : limits_(limits) {}
    // Buffers and voices draw from one counter, so ids start at 1 and no voice shares an id with a
    // buffer.
    unsigned CreateBuffer(const AudioClip&) override { return ++next_; }
    void DeleteBuffer(unsigned) override {}
    unsigned CreateVoice() override { return ++next_; }
    void DeleteVoice(unsigned voice) override { gains.erase(voice); }
    void StartVoice(unsigned voice, unsigned, const VoiceParams& p) override {
        gains[voice] = p.gain;
    }
    // A stopped voice is dropped just like a deleted one, so Sum covers only the voices that are
    // still sounding.
    void StopVoice(unsigned voice) override { gains.erase(voice); }
    void UpdateVoice(unsigned voice, const VoiceParams& p) override { gains[voice] = p.gain; }
    void SetListener(const ListenerPlacement&) override {}
    void Advance(double) override {}
    bool limitsOutput() const override { return limits_; }

    // The gains the engine asked for, added up. Times the clip's peak this is the highest level
    // the mix could reach if all peaks met.
    float Sum() const {
        float sum = 0;
        for (const auto& [voice, gain] : gains)
            sum += gain;
        return sum;
    }
    std::map<unsigned, float> gains;

private:
    bool limits_;
    unsigned next_ = 0;
};

}  // namespace

// With a peak of 0.5, one voice gives 0.5 and two give 1, both expected untouched, while 16 would
// reach 8 and have to be held at the ceiling. Which ceiling applies depends on whether the device
// limits its own output. The second half checks that the reduction is let go again.
TEST(AudioTest, TheMasterLimiterHoldsTheVoicesPeaksUnderItsCeiling) {
    struct Case {
        bool deviceLimits;
        int voices;
        float ceiling;  // of the sum of the peaks heard
    };
    const Case cases[] = {{false, 1, 0.5f},
                          {false, 16, Audio::kCeiling},
                          {true, 2, 1},
                          {true, 16, Audio::kCeilingOverDeviceLimiter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.voices << " voices, device limits " << c.deviceLimits);
        TestWorld world(kFrame);
        GainRecorder device(c.deviceLimits);
        // The engine is given the address of a local, so the device has to be taken away again at
        // the end of each round, before it goes out of scope.
        Audio::SetDevice(&device);
        Stage stage = LoadStage(world, {0, 0, 1});
        AudioClip& clip = ToneClip(1, 1, 110);  // a peak of half full scale
        std::vector<AudioSource*> sources;
        for (int i = 0; i < c.voices; ++i) {
            sources.push_back(&SourceOn(*stage.stand, clip));
            sources.back()->Play();
        }
        // A single frame: the gains must be right from the first one, with no loud start before
        // the limiter acts.
        world.Step();
        EXPECT_NEAR(device.Sum() * 0.5f, c.ceiling, 0.01f);
        for (AudioSource* source : sources)
            source->Stop();
        // Waits out the release time with a margin. A new voice after that should get a gain of 1,
        // so Sum counts it alone and at full level.
        world.StepFor(Audio::kReleaseSeconds + 0.1f);
        SourceOn(*stage.stand, clip).Play();
        world.Step();
        EXPECT_NEAR(device.Sum(), 1, 0.01f) << "let go once the voices have gone";
        Audio::SetDevice(nullptr);
    }
}
