/*
 * Tests the sound catalogue, the manager that turns its entries into audio sources, the mixer
 * levels and the helpers that make sources on other nodes. The fixture builds the mixer and
 * catalogue as assets first; Load then creates a scene whose manager makes one child source for
 * each entry. The catalogue outlives a scene, so a mute or an added sound carries over to the next
 * Load. Levels reach the mixer only after some steps, so tests that read decibels either step the
 * world or call the catalogue directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/object/errors.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "game/audio/sound_extensions.hpp"
#include "game/audio/sound_manager.hpp"
#include "game/audio/sound_settings.hpp"
#include "tests/support/sound_probe.hpp"
#include "tests/support/test_world.hpp"

using engine::AudioClip;
using engine::AudioMixer;
using engine::SceneNode;
using testing_support::TestWorld;

namespace {

// No level used in these tests converts to -10 dB, so a parameter that still reads -10 was not
// written.
constexpr float kAuthoredDb = -10;  // every exposed parameter's value before the game writes one

std::shared_ptr<Sound> MakeSound(const std::string& name, SoundType type, AudioClip& clip,
                                 bool playOnAwake = false) {
    auto sound = std::make_shared<Sound>();
    sound->name = name;
    sound->type = type;
    sound->audioClip = clip;
    sound->playOnAwake = playOnAwake;
    return sound;
}

// A scene with a sound manager over a catalogue of three sounds (music playing on awake, a UI
// click, a jump), the mixer's parameters all at kAuthoredDb.
class SoundTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the world already exists when the
    // assets are created.
    SoundTest() {
        mixer = &engine::Assets::Create<AudioMixer>("Mixer");
        // Each group hangs below the master and exposes its own volume, while the master's is
        // exposed as "volume". That is why a mute can change one parameter and leave the other
        // three alone.
        for (auto [group, parameter] : {std::pair{"SFX", "sfx"}, {"UI", "ui"}, {"Music", "music"}})
            mixer->ExposeVolume(parameter, mixer->AddGroup(group, mixer->master()));
        mixer->ExposeVolume("volume", mixer->master());
        for (const char* p : {"volume", "sfx", "ui", "music"})
            mixer->SetFloat(p, kAuthoredDb);
        clip = &engine::Assets::Create<AudioClip>("Bell", testing_support::Tone(440, 2));
        settings = &engine::Assets::Create<SoundSettings>("Sounds");
        settings->audioMixer = *mixer;
        settings->Add(MakeSound("Music", SoundType::Music, *clip, true));
        settings->Add(MakeSound("Click", SoundType::UI, *clip));
        settings->Add(MakeSound("Jump", SoundType::SFX, *clip));
        // The indices follow the order of the Add calls: 0 is Music, 1 is Click, 2 is Jump. Tests
        // use these numbers directly, so a new entry belongs at the end.
        settings->Sounds[0]->loop = true;
        settings->Sounds[2]->m_volume = 0.3f;
        settings->Sounds[2]->m_pitch = 1.2f;
    }

    // Builds a fresh scene around the same settings asset. The callback has to run before
    // world.Load returns, because the manager it stores is dereferenced right after. A second call
    // points the manager member at the new scene's component.
    SoundManager& Load() {
        SoundManager* made = nullptr;
        world.Load("sound", [&](engine::Scene& scene) {
            SceneNode& node = scene.CreateNode("Sound manager");
            // A place away from the origin shows whether the sources really sit at the manager's
            // position.
            node.localPosition = {1, 2, 3};
            made = &node.AddComponent<SoundManager>();
            made->Settings = *settings;
        });
        manager = made;
        return *made;
    }

    float Param(const char* name) const {
        // Starts at a positive value that no test expects, so a failed lookup cannot look like a
        // correct 0 dB.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(name, db)) << name;
        return db;
    }

    TestWorld world;
    AudioMixer* mixer = nullptr;
    AudioClip* clip = nullptr;
    SoundSettings* settings = nullptr;
    SoundManager* manager = nullptr;
};

TEST_F(SoundTest, EachSoundGetsARoutedSourceNamedAfterItUnderTheManager) {
    SoundManager& m = Load();
    SceneNode& node = m.node();
    ASSERT_EQ(node.childCount(), 3);
    struct Expect {
        const char* name;
        const char* group;
        bool playing;
        float volume, pitch;
        bool loop;
    };
    const Expect expected[] = {{"Music", "Music", true, 1, 1, true},
                               {"Click", "UI", false, 1, 1, false},
                               {"Jump", "SFX", false, 0.3f, 1.2f, false}};
    // The children come in catalogue order, so one index serves the expectation, the child node
    // and the catalogue entry.
    for (int i = 0; i < 3; ++i) {
        const Expect& e = expected[i];
        SceneNode& child = node.GetChild(i);
        EXPECT_EQ(child.name, e.name);
        auto* source = child.GetComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(settings->Sounds[i]->source.get(), source);
        ASSERT_TRUE(source->outputAudioMixerGroup);
        EXPECT_EQ(source->outputAudioMixerGroup->name, e.group);
        EXPECT_EQ(source->isPlaying(), e.playing) << e.name;
        EXPECT_EQ(source->clip.get(), clip);
        EXPECT_FLOAT_EQ(source->volume, e.volume);
        EXPECT_FLOAT_EQ(source->pitch, e.pitch);
        EXPECT_EQ(source->loop, e.loop);
        EXPECT_EQ(child.position(), node.position()) << "at the manager's place";
    }
}

TEST_F(SoundTest, TheLevelsReachTheMixerOneFixedStepAfterCreationNotAtOnce) {
    Load();
    for (const char* p : {"volume", "sfx", "ui", "music"})
        EXPECT_EQ(Param(p), kAuthoredDb) << p;
    // The default levels of 1 arrive as 0 dB during these steps; straight after loading the mixer
    // still held its authored values.
    world.StepWith(0.02f, 2);
    for (const char* p : {"volume", "sfx", "ui", "music"})
        EXPECT_EQ(Param(p), 0) << p;
}

TEST_F(SoundTest, OnlyLevelsAboveZeroAreWrittenLinearInDecibels) {
    Load();
    struct Case {
        float master, sfx, ui, music;
        float volume, sfxDb, uiDb, musicDb;
    };
    // The decibels are 80 * level - 80, so 0.25 gives -60 and 0.01 gives -79.2. A level of 0 or
    // below is not written at all and the parameter keeps its earlier value.
    for (Case c : {Case{0.5f, 0, 1, 0.25f, -40, kAuthoredDb, 0, -60},
                   Case{0, -1, 0, 0, kAuthoredDb, kAuthoredDb, kAuthoredDb, kAuthoredDb},
                   Case{1, 0.75f, 0.01f, 1, 0, -20, -79.2f, 0}}) {
        // Put back for each case, since a skipped write would otherwise show the result of the
        // case before.
        for (const char* p : {"volume", "sfx", "ui", "music"})
            mixer->SetFloat(p, kAuthoredDb);
        settings->SetVolume(c.master, c.sfx, c.ui, c.music);
        EXPECT_FLOAT_EQ(Param("volume"), c.volume);
        EXPECT_FLOAT_EQ(Param("sfx"), c.sfxDb);
        EXPECT_FLOAT_EQ(Param("ui"), c.uiDb);
        EXPECT_FLOAT_EQ(Param("music"), c.musicDb);
    }
    EXPECT_EQ(settings->masterVolume, 1) << "the levels are not stored back";
}

TEST_F(SoundTest, MuteSilencesTheMasterOnlyAndUnmuteRestoresItsLevel) {
    SoundManager& m = Load();
    world.StepWith(0.02f, 2);
    struct Case {
        bool mute;
        float masterVolume;
        float volumeDb;
    };
    // The cases build on each other. Unmuting at 0.5 gives 80 * 0.5 - 80 = -40, while unmuting at
    // level 0 stays at the -80 that the mute before it had set.
    for (Case c : {Case{true, 1, -80}, Case{false, 0.5f, -40}, Case{true, 0.5f, -80},
                   Case{false, 0, -80}, Case{false, 1, 0}}) {
        settings->masterVolume = c.masterVolume;
        m.SetMute(c.mute);
        EXPECT_EQ(settings->isMute(), c.mute);
        EXPECT_FLOAT_EQ(Param("volume"), c.volumeDb);
        for (const char* p : {"sfx", "ui", "music"})
            EXPECT_EQ(Param(p), 0) << p;
    }
}

TEST_F(SoundTest, AMuteOutlivesASceneReload) {
    Load().SetMute(true);
    world.StepWith(0.02f, 2);
    // The new scene gets a new manager, but the mute is held by the settings asset, so it is still
    // on when the levels are written again.
    Load();
    world.StepWith(0.02f, 2);
    EXPECT_TRUE(settings->isMute());
    EXPECT_EQ(Param("volume"), -80) << "the levels come back, the master stays silent";
    for (const char* p : {"sfx", "ui", "music"})
        EXPECT_EQ(Param(p), 0) << p;
    manager->SetMute(false);
    EXPECT_EQ(Param("volume"), 0);
}

TEST_F(SoundTest, FindTakesTheFirstExactMatchAndGroupsFallBackToSfx) {
    auto second = MakeSound("Jump", SoundType::UI, *clip);
    // The second Jump lands at index 3, so finding index 2 shows that the search stops at the
    // first match. Upper case and full length count as well.
    settings->Add(second);
    EXPECT_EQ(settings->Find("Jump"), settings->Sounds[2].get());
    EXPECT_EQ(settings->Find("jump"), nullptr);
    EXPECT_EQ(settings->Find("Jum"), nullptr);
    // Neither 7 nor -1 is the value of a listed type, and both must still lead to a usable group.
    EXPECT_EQ(settings->GetAudioMixerGroup(static_cast<SoundType>(7))->name, "SFX");
    EXPECT_EQ(settings->GetAudioMixerGroup(static_cast<SoundType>(-1))->name, "SFX");
}

TEST_F(SoundTest, AMixerWithoutAGroupLeavesTheSourceUnroutedAndSaysSoOnce) {
    auto& bare = engine::Assets::Create<AudioMixer>("Bare");
    // Swapped before Load, because the sources are routed while the manager sets up its sounds.
    settings->audioMixer = bare;
    SoundManager& m = Load();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(
            m.node().GetChild(i).GetComponent<engine::AudioSource>()->outputAudioMixerGroup);
    EXPECT_TRUE(settings->Sounds[0]->source->isPlaying()) << "unrouted, not silent";
    // Asks for the missing group again after Load has already asked once; the count of 1 shows
    // that the warning is not repeated.
    settings->GetAudioMixerGroup(SoundType::Music);
    EXPECT_EQ(world.CountLogged("no group 'Music'"), 1);
}

TEST(SoundRecordTest, VolumeAndPitchWritesAreClamped) {
    struct Case {
        float volumeIn, volume, pitchIn, pitch;
    };
    // Volume is held between 0 and 1 and pitch between 0.1 and 3, so a pitch of 0.05 becomes 0.1
    // and one of 5 becomes 3. Values inside the ranges pass unchanged.
    for (Case c :
         {Case{1.7f, 1, 0.05f, 0.1f}, Case{-0.2f, 0, 5, 3}, Case{0.4f, 0.4f, 1.5f, 1.5f}}) {
        Sound sound;
        EXPECT_EQ(sound.volume(), 1);
        EXPECT_EQ(sound.pitch(), 1);
        sound.SetVolume(c.volumeIn);
        sound.SetPitch(c.pitchIn);
        EXPECT_FLOAT_EQ(sound.m_volume, c.volume);
        EXPECT_FLOAT_EQ(sound.m_pitch, c.pitch);
    }
}

TEST_F(SoundTest, TheCatalogueIsAListByIdentityThatCallsItselfReadOnly) {
    SoundSettings& list = *settings;
    // The flag is only a report: the list goes on to accept adding, inserting, replacing and
    // removing.
    EXPECT_TRUE(list.IsReadOnly());
    auto extra = MakeSound("Extra", SoundType::SFX, *clip);
    list.Add(extra);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf(extra.get()), 3);
    // The copy has the same fields at another address, and the list compares addresses.
    Sound lookalike = *extra;
    EXPECT_EQ(list.IndexOf(&lookalike), -1) << "equal fields are not the same sound";
    EXPECT_FALSE(list.Contains(&lookalike));
    EXPECT_FALSE(list.Remove(&lookalike));

    // The list is now Extra, Music, Click, Jump, Extra. Removing one Extra takes the front one,
    // which puts the other back at index 3.
    list.Insert(0, extra);
    EXPECT_EQ(list.Item(0), extra);
    EXPECT_EQ(list.IndexOf(extra.get()), 0);
    EXPECT_TRUE(list.Remove(extra.get()));
    EXPECT_EQ(list.IndexOf(extra.get()), 3) << "only the first one goes";
    // Replaces Click and then drops the replacement, leaving Music, Jump, Extra for the copy and
    // the iteration below.
    list.SetItem(1, extra);
    EXPECT_EQ(list.Item(1)->name, "Extra");
    list.RemoveAt(1);

    // One slot more than the list needs: copying from index 1 must leave slot 0 null and fill the
    // rest in order.
    std::vector<SoundSettings::SoundPtr> copy(list.Count() + 1);
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy[0], nullptr);
    std::vector<std::string> names;
    for (const auto& s : list)
        names.push_back(s->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Music", "Jump", "Extra"}));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(copy[i + 1]->name, names[i]);

    // With three sounds the valid indices are 0 to 2. Copying from slot 2 fails for another
    // reason: the four slots leave room for only two of the three sounds.
    EXPECT_THROW(list.Item(3), engine::IndexError);
    EXPECT_THROW(list.Item(-1), engine::IndexError);
    EXPECT_THROW(list.Insert(5, extra), engine::IndexError);
    EXPECT_THROW(list.RemoveAt(3), engine::IndexError);
    EXPECT_THROW(list.CopyTo(copy, 2), engine::ArgumentError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(SoundTest, PlayAndStopByNameWarnOnlyForUnknownNames) {
    SoundManager& m = Load();
    m.Play("Nope");
    m.Stop("Gone");
    EXPECT_TRUE(world.Logged("Sound: Nope not found!", engine::LogLevel::Warning));
    EXPECT_TRUE(world.Logged("Sound: Gone not found!", engine::LogLevel::Warning));
    // Taken after the two expected warnings, so any further line would come from the two calls
    // below.
    const std::size_t lines = world.log().size();
    m.Stop("Click");
    m.Unregister("Nope");
    EXPECT_EQ(world.log().size(), lines) << "stopping a quiet sound and unregistering say nothing";

    // The position moves the source's own node, away from the manager it was created under.
    m.Play("Jump", {4, 5, 6});
    EXPECT_TRUE(settings->Sounds[2]->source->isPlaying());
    EXPECT_EQ(settings->Sounds[2]->source->node().position(), (engine::Vec3{4, 5, 6}));
    m.Stop("Jump");
    EXPECT_FALSE(settings->Sounds[2]->source->isPlaying());
    m.Stop("Music");
    EXPECT_FALSE(settings->Sounds[0]->source->isPlaying());
}

TEST_F(SoundTest, AnUnregisteredSoundWarnsButItsSourceStays) {
    SoundManager& m = Load();
    // Takes the entry out of the catalogue, which is where Play looks names up; the node and its
    // source remain as the manager's second child.
    m.Unregister("Click");
    EXPECT_EQ(settings->Count(), 2);
    m.Play("Click");
    EXPECT_TRUE(world.Logged("Sound: Click not found!", engine::LogLevel::Warning));
    EXPECT_EQ(m.node().GetChild(1).name, "Click");
    EXPECT_NE(m.node().GetChild(1).GetComponent<engine::AudioSource>(), nullptr);
}

TEST_F(SoundTest, RegisteringAnExistingSourceRoutesItWithoutPlayingIt) {
    SoundManager& m = Load();
    SceneNode& elsewhere = m.node().scene().CreateNode("Elsewhere");
    auto& source = elsewhere.AddComponent<engine::AudioSource>();
    source.clip = *clip;
    // Set so that the test can tell a copied flag from a started source: Register takes the flag
    // over but does not play.
    source.playOnAwake = true;
    source.loop = true;
    source.volume = 0.2f;
    source.pitch = 2;
    m.Register("Horn", source, SoundType::SFX);
    Sound* horn = settings->Find("Horn");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(settings->IndexOf(horn), 3);
    EXPECT_TRUE(horn->playOnAwake);
    EXPECT_TRUE(horn->loop);
    // Clip, loop and play-on-awake come from the source, but volume and pitch do not: the record
    // keeps its defaults of 1 while the source stays at 0.2 and 2.
    EXPECT_EQ(horn->volume(), 1);
    EXPECT_EQ(horn->pitch(), 1);
    EXPECT_EQ(horn->audioClip.get(), clip);
    EXPECT_EQ(horn->source.get(), &source);
    EXPECT_EQ(source.outputAudioMixerGroup->name, "SFX");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.volume, 0.2f);
    EXPECT_EQ(source.node().parent(), nullptr) << "not moved under the manager";
}

TEST_F(SoundTest, ASecondSoundOfTheSameNameLeavesTheFirstInForce) {
    SoundManager& m = Load();
    auto again = MakeSound("Click", SoundType::SFX, *clip, true);
    m.Register(again);
    ASSERT_EQ(m.node().childCount(), 4);
    EXPECT_EQ(m.node().GetChild(3).name, "Click");
    EXPECT_TRUE(again->source->isPlaying()) << "it plays on awake";
    EXPECT_EQ(again->source->outputAudioMixerGroup->name, "SFX");
    // The name leads to the first Click, which is not playing, so the second one sounds on. Once
    // the first is unregistered, the same name finds the second.
    m.Stop("Click");
    EXPECT_TRUE(again->source->isPlaying()) << "Stop reached the first Click";
    m.Unregister("Click");
    EXPECT_EQ(settings->Find("Click"), again.get());
}

TEST_F(SoundTest, AOneShotNodeLastsTheClipsLength) {
    SoundManager& m = Load();
    SceneNode& parent = m.node().scene().CreateNode("Parent");
    SoundExtensions::PlayOnShot(*clip, parent);  // a 2-second clip
    ASSERT_EQ(parent.childCount(), 1);
    EXPECT_EQ(parent.GetChild(0).name, "Bell");
    auto* source = parent.GetChild(0).GetComponent<engine::AudioSource>();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->outputAudioMixerGroup) << "not routed through the mixer";
    // Checks both sides of the clip's end: at 1.9 s the node is still there, at 2.1 s it is gone.
    world.StepFor(1.9f);
    EXPECT_EQ(parent.childCount(), 1);
    world.StepFor(0.2f);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(SoundTest, MadeSourcesAreRoutedOnlyWithATypeAndAManager) {
    SoundManager& m = Load();
    SceneNode& parent = m.node().scene().CreateNode("Parent");
    parent.localPosition = {7, 0, 0};
    engine::AudioSource& plain = SoundExtensions::Play(*clip, parent);
    engine::AudioSource& typed = SoundExtensions::Play(*clip, SoundType::UI, parent);
    EXPECT_TRUE(plain.isPlaying());
    EXPECT_TRUE(typed.isPlaying());
    EXPECT_FALSE(plain.outputAudioMixerGroup);
    EXPECT_EQ(typed.outputAudioMixerGroup->name, "UI");
    EXPECT_EQ(typed.node().position(), parent.position());
    // A sound with no clip still gets a node and a source, and the source's clip stays empty.
    Sound bare;
    bare.name = "Bare";
    SoundExtensions::CreateAudioSource(bare, parent);
    EXPECT_EQ(bare.source->node().name, "Bare");
    EXPECT_FALSE(bare.source->clip);
    // Longer than the 2-second clip, so a node that removed itself at the clip's end would already
    // be missing from the three.
    world.StepFor(2.5f);
    EXPECT_EQ(parent.childCount(), 3) << "only one-shot nodes go by themselves";

    engine::Destroy(m.node());
    // The step lets the destruction take effect before a source is made that would look for the
    // manager.
    world.Step();
    engine::AudioSource& orphan =
        SoundExtensions::CreateAudioSource("Orphan", parent, SoundType::UI);
    EXPECT_FALSE(orphan.outputAudioMixerGroup) << "no manager: the default output";
}

}  // namespace
