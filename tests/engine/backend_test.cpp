/*
 * Drives the platform layer without a real window: made-up SDL events go through SdlInput into the
 * global Input state, data folders are set up inside a test world's folder, and RunFrames runs
 * against a scripted backend. An input test feeds one frame's events, checks Input, and only then
 * ends the frame, because ending it clears the pressed and released flags. The folder tests follow
 * who holds the folder's lock and what may be written meanwhile. The loop tests count pumps, waits
 * and presented frames to show which pumps became game frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/input.hpp"
#include "engine/io/data_folder_setup.hpp"
#include "engine/io/files.hpp"
#include "engine/io/folder_lock.hpp"
#include "engine/platform/backend.hpp"
#include "engine/platform/run_frames.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// A window of 360 x 640 points drawn at 720 x 1280 pixels.
const engine::SdlInput::Sizes kSizes{360, 640, 720, 1280};

// Takes window points measured from the top left, as SDL reports them. SDL_Event is a union, so a
// motion has to fill its motion part and a press or release its button part; the button is ignored
// for a motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Unlike the mouse, x and y are fractions of the window from 0 to 1, with y counted from the top.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The rest of the event is zeroed, so the key counts as a first press unless the caller sets
// repeat.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

// One frame as the backend runs it: events in, then the frame's end clears the transient flags.
class SdlInputTest : public ::testing::Test {
protected:
    // Leaves the frame open for the test: this ends only the SdlInput's gathering of events, while
    // Input's flags stay set until the fixture's EndFrame.
    void Feed(std::initializer_list<SDL_Event> events) {
        input_.BeginFrame();
        for (const SDL_Event& e : events)
            input_.Handle(e, kSizes);
        input_.EndFrame();
    }
    void EndFrame() { Input::EndFrame(); }

    testing_support::TestWorld world_;
    engine::SdlInput input_;
};

// Points are doubled to pixels and y is turned over: (10, 40) becomes x = 20 and y = 1280 - 80 =
// 1200, and (100, 600) becomes (200, 80). SDL's right button is read as button 1.
TEST_F(SdlInputTest, MouseIsThePrimaryPointerInPixelsFromTheBottomLeft) {
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 40)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{20, 1200}));
    EXPECT_EQ(Input::pointerSource(), engine::PointerSource::Mouse);
    EndFrame();
    Feed({Mouse(SDL_MOUSEMOTION, 100, 600), Mouse(SDL_MOUSEBUTTONUP, 100, 600)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{200, 80}));
    EndFrame();
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// SDL's finger ids 70 and 71 become 0 and 1 in order of arrival. The fractions are scaled to
// pixels with y turned over: (0.5, 0.25) is x = 360 and y = 1280 - 320 = 960. The finger that came
// first keeps the pointer as long as it is down.
TEST_F(SdlInputTest, FingersAreTouchesAndTheFirstOneIsAlsoThePointer) {
    Feed({Finger(SDL_FINGERDOWN, 70, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 71, 0.1f, 0.1f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{360, 960}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{360, 960})) << "the second finger leaves it alone";
    EXPECT_EQ(Input::pointerSource(), engine::PointerSource::Touch);
    EndFrame();

    Feed({Finger(SDL_FINGERMOTION, 70, 0.75f, 0.25f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From 0.5 to 0.75 of a width of 720 pixels is 180.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{180, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::mousePosition(), (Vec2{540, 960}));
    EndFrame();

    Feed({Finger(SDL_FINGERUP, 70, 0.75f, 0.25f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EndFrame();
    // An ended touch is still listed in the frame it ended, and a frame without events is needed
    // for it to go. The other finger then moves to index 0 but keeps id 1, so an index does not
    // identify a finger.
    Feed({});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // A new finger takes the lowest free id, but the pointer only follows a finger while no
    // other one is down.
    Feed({Finger(SDL_FINGERDOWN, 72, 0.2f, 0.2f)});
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EndFrame();
    // A mouse moved afterwards is the pointer again.
    Feed({Mouse(SDL_MOUSEMOTION, 100, 600)});
    EXPECT_EQ(Input::pointerSource(), engine::PointerSource::Mouse);
}

// Began and Ended cannot both show in one frame, so the release is held back for the next one,
// together with the position where the finger left. Without this a quick tap would be lost on code
// that looks once a frame.
TEST_F(SdlInputTest, AFingerLiftedInTheFrameItCameDownEndsInTheNextFrame) {
    Feed({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 0.6f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EndFrame();

    Feed({});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release was at 0.6 * 720 = 432. The tolerance is there because 0.6 has no exact float
    // value.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 432, 1e-3);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 640, 1e-3);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EndFrame();
    Feed({});
    EXPECT_EQ(Input::touchCount(), 0);
}

// Key presses and typed text are separate events: the keys set key states and the text goes to
// inputString, with the two-byte letter kept whole.
TEST_F(SdlInputTest, KeysAndTypedText) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "hé");
    SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_a);
    repeat.key.repeat = 1;
    Feed({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), KeyEvent(SDL_KEYDOWN, SDLK_a), text});
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Char, 'a'));
    EXPECT_EQ(Input::inputString(), "hé");
    EndFrame();
    // No key-up for 'a' has been fed, so it is still held. The repeat must not count as a new
    // press, while Escape is released in the same frame.
    Feed({repeat, KeyEvent(SDL_KEYUP, SDLK_ESCAPE)});
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Char, 'a'))
        << "a held key's repeats are no presses";
    EXPECT_TRUE(Input::GetKey(engine::Key::Char, 'a'));
    EXPECT_FALSE(Input::GetKey(engine::Key::Escape));
}

// Both missing levels of the path are created, and whatever setup does to try the folder must
// leave nothing in it.
TEST(DataFolderSetupTest, AUsableFolderIsMadeAndLeftClean) {
    testing_support::TestWorld world;
    std::string folder = world.dataDir() + "/nested/data";
    EXPECT_TRUE(engine::SetUpDataFolder(folder));
    EXPECT_EQ(engine::DataFolder::path(), folder);
    EXPECT_TRUE(engine::Files::FolderExists(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // A counter of writes. Setting up the same folder again has to succeed and leave it unchanged.
    const std::uint64_t changes = engine::Files::changes();
    EXPECT_TRUE(engine::SetUpDataFolder(folder));
    EXPECT_EQ(engine::Files::changes(), changes) << "a folder that is there is written nothing";
}

TEST(DataFolderSetupTest, AnUnusableFolderIsReportedAndNothingIsWrittenElsewhere) {
    testing_support::TestWorld world;
    std::string file = world.dataDir() + "/plain-file";
    ASSERT_TRUE(engine::Files::WriteText(file, "x"));
    // Below a plain file no folder can exist, whoever runs the test.
    EXPECT_FALSE(engine::SetUpDataFolder(file + "/data"));
    EXPECT_TRUE(world.Logged("cannot be used", engine::LogLevel::Warning));
    EXPECT_TRUE(world.Logged("without saving", engine::LogLevel::Warning));
    // After a failed setup a save through DataFolder has to fail too, instead of landing in some
    // other place.
    EXPECT_FALSE(engine::Files::WriteText(engine::DataFolder::File("SaveData.json"), "{}"));

    // With no path at all, the second argument says why there is none and is repeated in the
    // warning.
    EXPECT_FALSE(engine::SetUpDataFolder("", "no home folder"));
    EXPECT_TRUE(world.Logged("none available (no home folder)", engine::LogLevel::Warning));
    EXPECT_FALSE(engine::Files::WriteText(engine::DataFolder::File("SaveData.json"), "{}"));
}

// Another game's folder is read, never written: its files, and what its writes left half-done,
// stay as they are until the folder is free.
TEST(DataFolderSetupTest, AFolderHeldByAnotherGameIsReadOnlyUntilItIsFree) {
    testing_support::TestWorld world;
    std::string folder = world.dataDir() + "/data";
    ASSERT_TRUE(engine::Files::CreateFolder(folder));
    // Stands for the temporary file of a save that was cut short, which tidying may remove only
    // when the folder is ours.
    std::string stale = folder + "/.SaveData.json.tmp.4242.0";
    ASSERT_TRUE(engine::Files::WriteText(stale, "half a write"));
    {
        // Plays the other game. The lock belongs to this optional and is let go at the end of the
        // block, so the setup after it finds the folder free.
        std::optional<engine::FolderLock> other;
        ASSERT_EQ(engine::FolderLock::Take(folder, other), engine::FolderLock::Outcome::Taken);
        EXPECT_FALSE(engine::SetUpDataFolder(folder));
        // Called while the folder is held elsewhere, where it has to leave the stale file alone.
        engine::TidyDataFolder();
        EXPECT_EQ(world.CountLogged("is in use by another game; this window reads its progress "
                                    "and keeps none of it"),
                  1);
        EXPECT_EQ(engine::DataFolder::path(), folder);
        EXPECT_TRUE(engine::DataFolder::readOnly());
        EXPECT_TRUE(engine::Files::Exists(stale)) << "another game's write may still be going";
    }
    EXPECT_TRUE(engine::SetUpDataFolder(folder));
    EXPECT_FALSE(engine::DataFolder::readOnly());
    engine::TidyDataFolder();
    EXPECT_FALSE(engine::Files::Exists(stale));
    // Held now by this process, for as long as it runs.
    std::optional<engine::FolderLock> later;
    EXPECT_EQ(engine::FolderLock::Take(folder, later), engine::FolderLock::Outcome::InUse);
}

// A backend whose events are scripted by pump number (counted from 1).
class ScriptedBackend final : public engine::Backend {
public:
    int suspendFrom = 0, suspendTo = 0;  // suspended for pumps in [from, to)
    // Zero means never, but only because pumps is at least 1 by the time it is compared. Asking
    // quitRequested before the first PumpEvents would find 0 == 0 and report a quit.
    int escapeAt = 0, quitAt = 0;
    bool escapeEnds = true;
    int pumps = 0, waits = 0, presents = 0;

    Opening OpenNext(const engine::WindowOptions&, std::string&) override { return Opening::Open; }
    engine::BackendMode mode() const override { return engine::BackendMode::Headless; }
    void PumpEvents() override {
        // Counted up first, so an Escape set for pump 4 is pressed in the fourth call and seen by
        // the loop right after it.
        ++pumps;
        if (pumps == escapeAt) Input::PressKey(engine::Key::Escape);
    }
    bool quitRequested() const override { return pumps == quitAt; }
    bool suspended() const override { return pumps >= suspendFrom && pumps < suspendTo; }
    void WaitForEvents() override { ++waits; }
    // A fixed 0.1 s a frame, so game time can be worked out from the number of frames.
    float NextFrameTime() override { return 0.1f; }
    void Present() override { ++presents; }
    int drawableWidth() const override { return 720; }
    int drawableHeight() const override { return 1280; }
    std::string UserDataFolder(std::string&) const override { return {}; }
    void OpenFolder(const std::string&) override {}
    bool escapeQuits() const override { return escapeEnds; }
};

// Pumps 1 and 2 make frames, 3 to 5 find the window suspended and wait instead, and 6 to 13 make
// the other eight. The limit of 10 therefore counts frames, not pumps, and game time is 10 * 0.1 =
// 1 s with nothing added for the wait.
TEST(RunFramesTest, NoGameTimePassesWhileTheWindowIsAway) {
    testing_support::TestWorld world;
    ScriptedBackend backend;
    backend.suspendFrom = 3;
    backend.suspendTo = 6;
    EXPECT_EQ(engine::RunFrames(backend, 10), 10);
    EXPECT_EQ(backend.pumps, 13);
    EXPECT_EQ(backend.waits, 3);
    EXPECT_EQ(backend.presents, 10);
    EXPECT_EQ(engine::Time::frameCount(), 10u);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
}

// Escape ends a run where the backend says it does (a desktop window), not in a browser tab.
TEST(RunFramesTest, EscapeOrAQuitRequestEndsTheRunBeforeTheNextFrame) {
    struct Case {
        const char* name;
        int escapeAt, quitAt;
        bool escapeQuits;
        int frames;
    };
    // The pump in which the end is noticed makes no frame: Escape in pump 4 leaves 3 frames and a
    // quit in pump 2 leaves 1. Where Escape does not quit, or nothing happens, the run goes on to
    // its limit of 7.
    for (const Case& c :
         {Case{"escape", 4, 0, true, 3}, Case{"escape where it does not quit", 4, 0, false, 7},
          Case{"quit", 0, 2, true, 1}, Case{"neither", 0, 0, true, 7}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        ScriptedBackend backend;
        backend.escapeAt = c.escapeAt;
        backend.quitAt = c.quitAt;
        backend.escapeEnds = c.escapeQuits;
        EXPECT_EQ(engine::RunFrames(backend, 7), c.frames);
        // The engine's own count has to agree with the returned one, so no frame was begun and
        // then dropped. A new world in each round starts it from 0.
        EXPECT_EQ(engine::Time::frameCount(), static_cast<std::uint64_t>(c.frames));
    }
}

}  // namespace
