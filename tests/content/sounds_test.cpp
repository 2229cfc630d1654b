/*
 * Checks the game's sounds at three levels: the clips as data, the mix they give through a
 * loopback output, and the moments of the game scene that start them. The sound settings are the
 * shared state: a test looks a sound up there by name and follows it to its clip or to the source
 * that plays it. Tests of the mix build a small scene with a camera and the sound manager, step
 * the world so that samples collect, and then measure stretches of them by time. Tests of moments
 * load the whole game scene and act on its nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/game_assets.hpp"
#include "content/game_scene.hpp"
#include "content/sound_builder.hpp"
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/audio/sound_settings.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/game_events.hpp"
#include "game/core/game_state.hpp"
#include "game/gameplay/knight.hpp"
#include "game/gameplay/player_controller.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using testing_support::Loopback;
using testing_support::Peak;
using testing_support::TestWorld;

namespace {

// A listener, and the game's sound manager a little in front of it, as in the game scene.
SoundManager& LoadSounds(TestWorld& world) {
    // Filled in by the callback while the scene is being built, so it may be dereferenced only
    // after Load has run it.
    SoundManager* manager = nullptr;
    world.Load("sounds", [&manager](engine::Scene& scene) {
        engine::SceneNode& camera = scene.CreateNode("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        manager = &BuildSoundManager(scene);
        manager->node().localPosition = {0, 0, 9};
    });
    return *manager;
}

// Every sample of a clip, read through its decoder when it is streamed.
std::vector<std::int16_t> SamplesOf(const engine::AudioClip& clip) {
    if (!clip.streamed()) return clip.pcm().samples;
    auto stream = clip.OpenStream();
    // Room for one frame more than the clip claims to hold. A decoder that gives more than the
    // headers tell then shows up as a larger count instead of being cut off at the expected
    // length.
    std::vector<std::int16_t> all(static_cast<std::size_t>(clip.samples() + 1) * clip.channels());
    // Read answers in frames, so the buffer is trimmed to frames times channels; a stereo stream
    // of 1000 frames leaves 2000 samples.
    all.resize(static_cast<std::size_t>(stream->Read(all.data(), clip.samples() + 1)) *
               clip.channels());
    return all;
}

// Zero crossings per second of the first channel: how bright a clip is, roughly.
float CrossingRate(const engine::AudioClip& clip) {
    const auto s = SamplesOf(clip);
    int crossings = 0;
    // Starts at the second frame and moves by whole frames, so each sample is compared with the
    // one before it in the same channel. Zero counts as positive, so a step from 5 to 0 is no
    // crossing and one from 0 to -5 is.
    for (std::size_t i = static_cast<std::size_t>(clip.channels()); i < s.size();
         i += static_cast<std::size_t>(clip.channels()))
        if ((s[i] < 0) != (s[i - static_cast<std::size_t>(clip.channels())] < 0)) ++crossings;
    return static_cast<float>(crossings) / clip.length();
}

// Holds the whole set of sounds to the same rules, with music as the exception: it alone may last
// up to a minute, and it alone streams, loops and plays on awake.
TEST(GameSoundsTest, EverySoundHasItsOwnAudibleClipAndGroup) {
    TestWorld world;
    SoundSettings& settings = EnsureSoundAssets();
    std::set<std::string> names;
    for (const auto& sound : settings) {
        SCOPED_TRACE(sound->name);
        // insert reports false in its second member when the name is already there, which is how a
        // duplicate is caught.
        EXPECT_TRUE(names.insert(sound->name).second) << "names are unique";
        ASSERT_TRUE(sound->audioClip);
        const engine::AudioClip& clip = *sound->audioClip;
        EXPECT_EQ(clip.frequency(), 48000);
        EXPECT_GT(clip.length(), 0.03f);
        EXPECT_LT(clip.length(), sound->type == SoundType::Music ? 60.0f : 2.0f) << "short";
        const std::vector<std::int16_t> samples = SamplesOf(clip);
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(clip.samples() * clip.channels()))
            << "the length told by the headers is the length decoded";
        // An eighth of full scale: the loudest sample of a clip has to be above 4096 out of 32768.
        EXPECT_GT(Peak(samples), 32768 / 8) << "audible at the default levels";
        EXPECT_FLOAT_EQ(clip.peak(), static_cast<float>(Peak(samples)) / 32768)
            << "the limiter knows the clip's real peak, streamed or not";
        EXPECT_EQ(clip.streamed(), sound->type == SoundType::Music) << "only the music streams";
        EXPECT_EQ(sound->loop, sound->type == SoundType::Music);
        EXPECT_EQ(sound->playOnAwake, sound->type == SoundType::Music);
    }
    for (const char* name :
         {"Music", "Click", "Swipe", "Leap", "Chime", "Clang", "Fall", "Cheer", "Fail", "Thud"})
        EXPECT_TRUE(settings.Find(name)) << name;
    EXPECT_EQ(settings.Find("Music")->type, SoundType::Music);
    EXPECT_EQ(settings.Find("Click")->type, SoundType::UI);
    // The music and the click are not placed in the world.
    EXPECT_EQ(settings.Find("Music")->audioClip->channels(), 2);
    EXPECT_EQ(settings.Find("Click")->audioClip->channels(), 2);
}

// Two clips count as alike only when both their length and their brightness are close, so a pair
// may share one of the two. The tolerances are relative to the first clip of the pair: beside a
// clip of 1 s, one of 1.05 s has the same length and one of 1.2 s does not.
TEST(GameSoundsTest, NoTwoEffectsSoundAlike) {
    TestWorld world;
    SoundSettings& settings = EnsureSoundAssets();
    for (int i = 0; i < settings.Count(); ++i)
        for (int j = i + 1; j < settings.Count(); ++j) {
            const engine::AudioClip& a = *settings.Item(i)->audioClip;
            const engine::AudioClip& b = *settings.Item(j)->audioClip;
            const bool sameLength = std::abs(a.length() - b.length()) < 0.1f * a.length();
            const bool sameBrightness =
                std::abs(CrossingRate(a) - CrossingRate(b)) < 0.15f * CrossingRate(a);
            EXPECT_FALSE(sameLength && sameBrightness)
                << settings.Item(i)->name << " and " << settings.Item(j)->name;
        }
}

// The worst case for the mix: every sound in the settings is started in the same frame with all
// four volumes at 1.
TEST(GameSoundsTest, EverythingAtOnceAtFullLevelDoesNotClip) {
    TestWorld world;
    Loopback out;
    SoundManager& manager = LoadSounds(world);
    world.StepWith(0.02f, 2);
    manager.Settings->SetVolume(1, 1, 1, 1);
    for (const auto& sound : *manager.Settings)
        manager.Play(sound->name);
    world.StepFor(2);
    // Proves that something loud was really mixed; without it a silent output would pass the peak
    // check below.
    EXPECT_GT(testing_support::Rms(out.sink.samples, 0.05f, 0.3f), 0.05f);
    // 32767 is the largest value a 16-bit sample can hold, so a peak that reaches it means the mix
    // was cut off there.
    EXPECT_LT(Peak(out.sink.samples), 32767);
}

// The music is streamed from its compressed data: it plays on over its loop point, and a stream
// that does not loop ends with its clip.
TEST(GameSoundsTest, TheStreamedMusicLoopsOnAndStopsAtItsEndWhenItDoesNotLoop) {
    TestWorld world;
    Loopback out;
    SoundManager& manager = LoadSounds(world);
    const Sound& music = *manager.Settings->Find("Music");
    const float length = music.audioClip->length();
    ASSERT_TRUE(music.audioClip->streamed());
    // Runs past the last stretch measured below, which starts half a second after the loop point
    // and ends half a second later.
    world.StepFor(length + 1.5f);
    for (float t : {1.0f, length - 0.5f, length, length + 0.5f})
        EXPECT_GT(testing_support::Rms(out.sink.samples, t, t + 0.5f), 0.01f) << "at " << t;

    music.source->loop = false;
    // The output recorded so far, in seconds at 48000 frames a second. It marks where the second
    // playing begins, since the samples of the first one stay in the same buffer.
    const float start = static_cast<float>(out.sink.frames()) / 48000;
    music.source->Play();
    world.StepFor(length + 1);
    EXPECT_GT(testing_support::Rms(out.sink.samples, start + 0.5f, start + 1), 0.01f);
    // The stretch starts 0.2 s after the clip's end, which leaves room for a little delay in the
    // output, and closes before the recording does at about one second past the end.
    EXPECT_LT(testing_support::Rms(out.sink.samples, start + length + 0.2f, start + length + 0.9f),
              1e-4f)
        << "silent once the clip has played";
    EXPECT_FALSE(music.source->isPlaying());
}

engine::SceneNode* FindNode(engine::SceneNode& node, const std::string& name) {
    if (node.name == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (engine::SceneNode* found = FindNode(node.GetChild(i), name)) return found;
    return nullptr;
}

// Looks through all the roots and throws when the name is missing, so callers can use the node at
// once and a renamed node fails the test with its name in the message.
engine::SceneNode& Named(engine::Scene& scene, const std::string& name) {
    for (int i = 0; i < scene.rootCount(); ++i)
        if (engine::SceneNode* found = FindNode(scene.GetRoot(i), name)) return *found;
    throw std::runtime_error("no node named " + name);
}

// Each row pairs a moment with the sound it must start and a function that brings the moment
// about. Most rows press, raise or show just the thing concerned, so no climb has to be played to
// reach it.
TEST(GameSoundsTest, EachMomentOfTheGameSceneHasItsSound) {
    struct Case {
        const char* moment;
        const char* sound;
        std::function<void(engine::Scene&)> act;
    };
    const Case cases[] = {
        {"a button press", "Click",
         [](engine::Scene& s) {
             Named(s, "Tap to play").GetComponent<engine::UiButton>()->Click();
         }},
        {"a swipe", "Swipe", [](engine::Scene&) { GameEvents::InvokeSwipe(true); }},
        {"a jump", "Leap",
         [](engine::Scene& s) { Named(s, "Jump").GetComponent<engine::UiButton>()->Click(); }},
        {"a window reached", "Chime",
         [](engine::Scene& s) {
             Named(s, "In game").SetActive(true);
             Named(s, "Jump").SetActive(true);
         }},
        {"a knight's spear striking home", "Clang",
         [](engine::Scene& s) {
             // A castle is built when its level is shown: show levels until one has knights.
             engine::SceneNode& levels = Named(s, "Levels");
             std::vector<Knight*> knights;
             // Stops at the first level that yields a knight; the levels shown on the way stay
             // shown.
             for (int i = 0; i < levels.childCount() && knights.empty(); ++i) {
                 levels.GetChild(i).SetActive(true);
                 levels.GetComponentsInChildren(knights);
             }
             // A failed ASSERT leaves only this lambda, not the test; the check on the source
             // after the call still runs and fails as well.
             ASSERT_FALSE(knights.empty());
             // The animator's hit event is raised by hand, so the sound is tested without an
             // attack having to play up to that point.
             knights.front()->node().GetComponent<engine::Animator>()->onEvent.Invoke(
                 AnimationEvents::Hit);
         }},
        {"a fall", "Fall",
         [](engine::Scene& s) {
             s.FindFirstOfType<PlayerController>()->SetPlayerState(PlayerState::Fail);
         }},
        {"the level complete", "Cheer",
         [](engine::Scene&) {
             EnsureGameAssets().gameStateEvent.Raise(GameStatePayload(GameState::LevelComplete));
         }},
        {"the level-fail panel", "Fail",
         [](engine::Scene& s) { Named(s, "Level fail").SetActive(true); }},
    };
    // Every moment gets a world and a scene of its own, so a sound started by one row cannot be
    // taken for the sound of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        TestWorld world;
        RegisterGameScene(testing_support::ShippedLevels());
        engine::SceneManager::LoadScene(SceneNames::GameScene);
        world.Step(3);
        SoundSettings& settings = EnsureSoundAssets();
        engine::AudioSource& source = *settings.Find(c.sound)->source;
        // The source must be silent beforehand, or finding it playing afterwards would prove
        // nothing about the act.
        EXPECT_FALSE(source.isPlaying());
        c.act(world.scene());
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(settings.Find("Music")->source->isPlaying());
    }
}

// Plays into a real fall: past the menu, then a jump while a wall faces the player. It then checks
// the thud in three ways: its source plays, the output grows louder, and the source stands near
// the rope holder.
TEST(GameSoundsTest, AJumpAtABlankWallThudsAsTheFallBegins) {
    TestWorld world(0.02f);
    Loopback out;
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    world.Step(3);
    Named(world.scene(), "Tap to play").GetComponent<engine::UiButton>()->Click();
    world.StepFor(3);
    SoundSettings& settings = EnsureSoundAssets();
    engine::AudioSource& thud = *settings.Find("Thud")->source;
    // The first section turns a wall to the player until the tutorial's swipe.
    Named(world.scene(), "Jump").GetComponent<engine::UiButton>()->Click();
    bool heard = false;
    // At 0.02 s a step this waits at most 2 s of game time, and stops on the very step in which
    // the thud starts.
    for (int i = 0; i < 100 && !heard; ++i) {
        world.Step();
        heard = thud.isPlaying();
    }
    ASSERT_TRUE(heard);
    // Heard within 100 ms, well over the music alone (its quietest stretch of the second before,
    // the leap being in it).
    const float at = static_cast<float>(out.sink.frames()) / 48000 - 0.02f;
    // Starts higher than the quiet stretches it is compared with, so the smallest level found
    // replaces it. The windows are 0.1 s long and end before the thud begins, which keeps the thud
    // out of its own yardstick.
    float music = 1;
    for (float t = at - 1; t + 0.1f < at; t += 0.02f)
        music = std::min(music, testing_support::Rms(out.sink.samples, t, t + 0.1f));
    EXPECT_GT(testing_support::Rms(out.sink.samples, at, at + 0.1f), 2 * music);
    EXPECT_FALSE(settings.Find("Clang")->source->isPlaying()) << "no knight struck";
    EXPECT_EQ(world.scene().FindFirstOfType<PlayerController>()->GetPlayerState(),
              PlayerState::Fail);
    const engine::Vec3 holder = Named(world.scene(), "Rope holder").position();
    EXPECT_LT(engine::Vec3::Distance(thud.node().position(), holder), 10.0f) << "at the wall";
}

// A clip that fails to load must report the failure, stay silent when played and leave the other
// sounds working.
TEST(GameSoundsTest, AClipFileThatCannotBeReadLeavesItsSoundSilent) {
    TestWorld world;
    auto& clip = engine::Assets::Create<engine::AudioClip>("broken");
    EXPECT_FALSE(clip.LoadFile(world.dataDir() + "/missing.ogg"));
    EXPECT_TRUE(world.Logged("missing.ogg", engine::LogLevel::Error));
    SoundSettings& settings = EnsureSoundAssets();
    // The unreadable clip takes the place of the real one before the manager is built and asked to
    // play it.
    settings.Find("Leap")->audioClip = clip;
    SoundManager& manager = LoadSounds(world);
    manager.Play("Leap");
    EXPECT_FALSE(settings.Find("Leap")->source->isPlaying());
    manager.Play("Chime");
    EXPECT_TRUE(settings.Find("Chime")->source->isPlaying()) << "the game plays on";
}

}  // namespace
