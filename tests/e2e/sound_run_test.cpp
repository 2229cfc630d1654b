#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_scene.hpp"
#include "engine/audio/wav.hpp"
#include "engine/device/screen.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/core/authored_names.hpp"
#include "game/core/generic_variable.hpp"
#include "game/save/save_keys.hpp"
#include "game/save/save_load.hpp"
#include "game/tools/autoplay.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/shipped_levels.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::Peak;
using testing_support::Rms;
using testing_support::TestWorld;

constexpr float kFrame = 1.0f / 60.0f;
// Music alone is above this (-54 dBFS) even where it is quietest; silence with the device's
// dither is far below.
constexpr float kMusicPresent = 0.002f;
constexpr float kStandsOut = 2;  // 6 dB above the quiet stretch before

// The quietest 100 ms of the stretch before `t`: the music with nothing over it.
float QuietBefore(const std::vector<std::int16_t>& stereo, float t) {
    float quietest = 1;
    for (float from = std::max(0.0f, t - 1.5f); from + 0.1f <= t - 0.05f; from += 0.02f)
        quietest = std::min(quietest, Rms(stereo, from, from + 0.1f));
    return quietest;
}

struct Heard {
    std::vector<std::int16_t> samples;
    std::vector<float> jumps;  // unscaled time of each press of the jump button
    float complete = -1;       // when the game state became LevelComplete
    float mutedFrom = -1;
};

engine::UiButton* FindButton(engine::SceneNode& node, const std::string& name) {
    if (node.name == name)
        if (auto* button = node.GetComponent<engine::UiButton>()) return button;
    for (int i = 0; i < node.childCount(); ++i)
        if (auto* found = FindButton(node.GetChild(i), name)) return found;
    return nullptr;
}

// The autoplay plays level 2 through the screen as in the game, into the in-memory mix, until
// the level is complete and a second after. Muted: the master is muted once the levels are in.
Heard PlayLevelTwo(bool muted) {
    TestWorld world(kFrame);
    testing_support::Loopback out;
    RegisterGameScene(testing_support::ShippedLevels());
    SaveLoad::Save(SaveKeys::_level.Key, 2);
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    Autoplay autoplay({1, ""});
    Heard heard;
    bool bound = false;
    float time = 0;
    while (time < 90 && (heard.complete < 0 || time < heard.complete + 1)) {
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        world.StepWith(kFrame);
        time += kFrame;
        engine::Scene& scene = world.scene();
        if (!bound) {
            bound = true;
            engine::UiButton* jump = nullptr;
            for (int i = 0; i < scene.rootCount() && !jump; ++i)
                jump = FindButton(scene.GetRoot(i), "Jump");
            EXPECT_NE(jump, nullptr);
            if (jump)
                jump->onClick.Add(
                    *jump, [&heard] { heard.jumps.push_back(engine::Time::unscaledTime()); });
        }
        if (muted && heard.mutedFrom < 0 && engine::Time::fixedStepCount() > 2) {
            scene.FindFirstOfType<SoundManager>()->SetMute(true);
            heard.mutedFrom = engine::Time::unscaledTime();
        }
        auto* state = engine::Assets::Find<GameStateVariable>(AssetNames::GameState);
        if (heard.complete < 0 && state && state->Value() == GameState::LevelComplete)
            heard.complete = engine::Time::unscaledTime();
    }
    heard.samples = std::move(out.sink.samples);
    return heard;
}

TEST(SoundRunTest, EachJumpAndTheCheerStandOutAboveTheMusicThatPlaysThroughout) {
    Heard heard = PlayLevelTwo(false);
    const std::size_t sections = testing_support::ShippedLevels().levels[1].sections.size();
    ASSERT_EQ(heard.jumps.size(), sections) << "one jump per section: the windows and the dome";
    ASSERT_GT(heard.complete, 0);
    EXPECT_GT(Rms(heard.samples, 0, 0.5f), kMusicPresent) << "music from the start";
    for (float t = 0; t + 0.5f < heard.complete; t += 0.5f)
        EXPECT_GT(Rms(heard.samples, t, t + 0.5f), kMusicPresent) << "music at " << t << " s";
    // A press is heard from the start of the frame it happens in.
    for (float jump : heard.jumps) {
        const float quiet = QuietBefore(heard.samples, jump - kFrame);
        EXPECT_GT(quiet, kMusicPresent) << "the music under the jump at " << jump;
        EXPECT_GT(Rms(heard.samples, jump - kFrame, jump + 0.2f), kStandsOut * quiet)
            << "the jump at " << jump << " s";
    }
    const float quiet = QuietBefore(heard.samples, heard.complete - kFrame);
    EXPECT_GT(Rms(heard.samples, heard.complete - kFrame, heard.complete + 0.8f),
              kStandsOut * quiet)
        << "the cheer at " << heard.complete << " s";
    EXPECT_LT(Peak(heard.samples), 32767) << "nothing clips";
}

TEST(SoundRunTest, MutingTheMasterLeavesOnlySilence) {
    Heard heard = PlayLevelTwo(true);
    ASSERT_GT(heard.mutedFrom, 0);
    ASSERT_FALSE(heard.jumps.empty());
    // The device glides to a new gain over one short step of its own, so as not to click.
    const auto from = static_cast<std::size_t>((heard.mutedFrom + 0.02f) * 48000) * 2;
    ASSERT_LT(from, heard.samples.size());
    std::vector<std::int16_t> after(heard.samples.begin() + static_cast<std::ptrdiff_t>(from),
                                    heard.samples.end());
    EXPECT_LE(Peak(after), 2) << "no more than the device's dither";
}

// The largest change between neighbouring samples of one channel over [from, to) seconds.
float LargestStep(const std::vector<std::int16_t>& stereo, float from, float to) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, from) * 48000) * 2 + 2;
    const auto last = std::min(stereo.size(), static_cast<std::size_t>(to * 48000) * 2);
    int largest = 0;
    for (std::size_t i = first; i < last; ++i)
        largest = std::max(largest, std::abs(int(stereo[i]) - int(stereo[i - 2])));
    return static_cast<float>(largest) / 32768.0f;
}

TEST(SoundRunTest, TheMixGoesOnThroughEveryReloadWithoutAClick) {
    TestWorld world(kFrame);
    testing_support::Loopback out;
    RegisterGameScene(testing_support::ShippedLevels());
    engine::SceneManager::LoadScene(SceneNames::GameScene);
    Autoplay autoplay({3, ""});
    std::vector<float> reloads;
    const engine::Scene* scene = nullptr;
    for (float time = 0; time < 120 && autoplay.levelsCompleted() < 3; time += kFrame) {
        autoplay.Update(time, engine::Screen::width(), engine::Screen::height(), {});
        world.StepWith(kFrame);
        if (scene && scene != &world.scene())
            reloads.push_back(engine::Time::unscaledTime() - kFrame);
        scene = &world.scene();
    }
    ASSERT_GE(reloads.size(), 2u);
    for (float at : reloads) {
        SCOPED_TRACE(at);
        // A cut or a restart steps as far as the sound is loud; a fade no further than the
        // sounds themselves did just before.
        const float before = LargestStep(out.sink.samples, at - 0.5f, at - 0.02f);
        EXPECT_LE(LargestStep(out.sink.samples, at - 0.02f, at + 0.1f), 1.2f * before);
        EXPECT_GT(Rms(out.sink.samples, at, at + 0.1f), kMusicPresent) << "the music plays on";
    }
}

class SoundFileRunTest : public ::testing::Test {
protected:
    // A data folder whose save file holds level 2.
    std::string LevelTwoData() {
        std::string data = world.dataDir() + "/data";
        EXPECT_TRUE(engine::Files::CreateFolder(data));
        engine::DataFolder::Set(data);
        SaveLoad::Reset();
        SaveLoad::Save(SaveKeys::_level.Key, 2);
        SaveLoad::SaveProgress();
        engine::FileWriter::Wait();  // on the disk before the game reads it
        return data;
    }
    TestWorld world;
};

TEST_F(SoundFileRunTest, AHeadlessAutoplayWritesWhatThePlayerHeard) {
    const std::string data = LevelTwoData(), wav = world.dataDir() + "/run.wav";
    auto run =
        testing_support::RunGameProcess(world.dataDir(), "--headless --autoplay --data-dir '" +
                                                             data + "' --audio-out '" + wav + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto bytes = engine::Files::ReadBytes(wav);
    ASSERT_TRUE(bytes);
    std::string error;
    auto pcm = engine::ParseWav(*bytes, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 48000);
    const float seconds = static_cast<float>(pcm->frames()) / 48000;
    EXPECT_GT(seconds, 5);
    EXPECT_GT(Rms(pcm->samples, 0, 0.5f), kMusicPresent);
    EXPECT_LT(Peak(pcm->samples), 32767);
    // The actions stand out: onsets well above the music before them, at least one per jump.
    const std::size_t sections = testing_support::ShippedLevels().levels[1].sections.size();
    std::size_t onsets = 0;
    bool loud = false;
    for (float t = 0.1f; t + 0.05f < seconds; t += 0.05f) {
        const bool now =
            Rms(pcm->samples, t, t + 0.05f) > kStandsOut * QuietBefore(pcm->samples, t);
        if (now && !loud) ++onsets;
        loud = now;
    }
    EXPECT_GE(onsets, sections - 1);
}

TEST_F(SoundFileRunTest, ASoundFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    const std::string data = world.dataDir() + "/fresh";
    auto run = testing_support::RunGameProcess(
        world.dataDir(), "--headless --frames 5 --data-dir '" + data + "' --audio-out '" +
                             world.dataDir() + "/no/such/folder/run.wav'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("no/such/folder/"), std::string::npos) << run.err;
    EXPECT_FALSE(engine::Files::FolderExists(data)) << "the run did not start";
}

}  // namespace
