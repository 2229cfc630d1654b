/*
 * Presses the screenshot key in a small scene and checks the files written, the counter, the
 * warnings and the folders opened. The fixture installs a fake graphics device and a fake folder
 * opener before the scene loads, so picture requests and openings end up in lists instead of
 * reaching the system. A press travels through the input state and a stepped frame to the handler,
 * which asks the device for one image per size and writes it as a PNG. The counter lives in the
 * preference store, so it outlasts a press and is shared by everything that reads the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/folder_viewer.hpp"
#include "engine/input/input.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/graphics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "game/tools/screenshot_handler.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/test_world.hpp"

using testing_support::TestWorld;

namespace {

// A graphics device that paints each requested picture one colour and notes the request.
class PictureDevice final : public engine::GraphicsDevice {
public:
    struct Request {
        int width, height;
        bool withAlpha;
        bool overlayShown;  // whether `overlay` would be drawn into this picture
    };
    // Kept in the order of the calls, so entry i belongs to the i-th size the handler asked for.
    std::vector<Request> requests;
    const engine::Canvas* overlay = nullptr;

    // This and RenderCamera give no image, so a picture can only come out of RenderFrame at the
    // size asked for.
    std::optional<engine::Image> CaptureFrame() override { return std::nullopt; }
    std::optional<engine::Image> RenderFrame(int width, int height, bool withAlpha) override {
        // The overlay's state has to be noted during the call, since the handler shows it again
        // before the press is over.
        requests.push_back({width, height, withAlpha, overlay && overlay->enabled()});
        // The alpha is 128 whatever withAlpha says, so the file tells whether the transparency was
        // kept.
        return engine::Image(width, height, {200, 80, 40, 128});
    }
    std::optional<engine::Image> RenderCamera(const engine::Camera&, int, int, bool) override {
        return std::nullopt;
    }
};

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Graphics::SetDevice(&device);
        // Records the path instead of opening a window on the machine that runs the tests.
        engine::FolderViewer::SetOpener([this](const std::string& f) { opened.push_back(f); });
        world.Load("shots", [&](engine::Scene& s) {
            handler = &s.CreateNode("Screenshots").AddComponent<ScreenshotHandler>();
        });
        world.Step();
    }
    // The key is down for one frame and up for the next. Without the second frame, a following
    // Press would look like a key still held.
    void Press() {
        engine::Input::PressKey(engine::Key::Space);
        world.Step();
        engine::Input::ReleaseKey(engine::Key::Space);
        world.Step();
    }
    // Shot("72x128", 1) ends in 72x128/shot_1_72x128_.png. The underscore before the extension is
    // where the date follows when it is switched on.
    std::string Shot(const std::string& size, int index) const {
        return shots + size + "/shot_" + std::to_string(index) + "_" + size + "_.png";
    }
    // The number the next picture will get; 1 when nothing is stored.
    static int Counter() { return engine::Preferences::GetInt("shotIndex", 1); }

    TestWorld world;
    PictureDevice device;
    std::vector<std::string> opened;
    ScreenshotHandler* handler = nullptr;
    // Built from world, so it must stay declared after it. Shot relies on the slash at the end.
    const std::string shots = world.dataDir() + "/../screenshots/";
};

TEST_F(Screenshots, AKeyPressWritesOnePictureForEachSizeUntilABadOne) {
    struct Case {
        const char* name;
        std::vector<Resolution> sizes;
        std::vector<std::string> written;
        // A press counts once, however many sizes it has: two pictures lead to 2, not 3. A press
        // that a bad size stops leaves the counter at 1, even if a picture was written before it.
        int counter;
        const char* warning;
    };
    const Case cases[] = {
        {"two sizes", {{72, 128}, {108, 192}}, {"72x128", "108x192"}, 2, nullptr},
        {"a zero size stops the rest",
         {{72, 128}, {0, 100}, {108, 192}},
         {"72x128"},
         1,
         "Resolution can't be 0 !"},
        {"a negative size too", {{-72, 128}, {108, 192}}, {}, 1, "Resolution can't be 0 !"},
        {"no sizes", {}, {}, 1, "no resolution found !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world. Old files, numbers, requests or warnings would otherwise let
        // a later case pass on what an earlier one left.
        std::filesystem::remove_all(shots);
        handler->ResetCount();
        device.requests.clear();
        engine::Log::ClearCaptured();
        handler->Resolutions = c.sizes;
        Press();

        // Stops the test on a mismatch, because the loop uses the same index for the requests, the
        // sizes and the written names.
        ASSERT_EQ(device.requests.size(), c.written.size());
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            engine::Image picture = testing_support::ReadShot(Shot(c.written[i], 1));
            EXPECT_EQ(picture.width, c.sizes[i].Width);
            EXPECT_EQ(picture.height, c.sizes[i].Height);
            EXPECT_FALSE(device.requests[i].withAlpha);
        }
        // A size after the bad one must not even leave an empty folder behind.
        EXPECT_EQ(engine::Files::FolderExists(shots + "108x192"),
                  std::find(c.written.begin(), c.written.end(), "108x192") != c.written.end());
        EXPECT_EQ(Counter(), c.counter);
        if (c.warning) {
            EXPECT_TRUE(world.Logged(c.warning, engine::LogLevel::Warning));
        }
    }
}

TEST_F(Screenshots, EachPressHasItsOwnNumberUntilTheCountIsReset) {
    handler->Resolutions = {{72, 128}};
    Press();
    Press();
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 1)));
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 2)));
    EXPECT_EQ(Counter(), 3);
    EXPECT_FALSE(engine::Files::Exists(Shot("72x128", 3)));
    // Kept in the preference store, so a new handler goes on from there.
    engine::Preferences::Reset();
    EXPECT_EQ(Counter(), 3);

    handler->node().SendMessage("ResetCount");
    EXPECT_EQ(Counter(), 1);
    // After the reset, number 1 is used again and replaces the file that has it. The text "old" is
    // no picture, so a width of 72 can only come from the new one.
    ASSERT_TRUE(engine::Files::WriteText(Shot("72x128", 1), "old"));
    Press();
    EXPECT_EQ(testing_support::ReadShot(Shot("72x128", 1)).width, 72);
}

// Whatever the preference store can keep, no press overwrites the pictures of an earlier one,
// and the counter stops at its largest value rather than going round.
TEST_F(Screenshots, TheCounterCountsOnWhenItCannotBeKeptAndStopsAtItsLargest) {
    handler->Resolutions = {{72, 128}};
    const std::string prefs = engine::DataFolder::File("prefs.json");
    // The file has to go first: a folder cannot be created under a name that a file holds.
    std::filesystem::remove(prefs);
    std::filesystem::create_directory(prefs);  // the store can keep nothing
    Press();
    Press();
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 1)));
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 2)));
    // The saves failed, yet two presses still moved the number from 1 to 3, so the value in memory
    // counts on.
    EXPECT_EQ(Counter(), 3);
    EXPECT_TRUE(world.Logged("Preferences: not saved", engine::LogLevel::Warning));

    // The folder in the way is empty, so this removes it and the store can write its file again.
    std::filesystem::remove(prefs);
    constexpr int kLargest = std::numeric_limits<int>::max();
    engine::Preferences::SetInt("shotIndex", kLargest);
    engine::Log::ClearCaptured();
    Press();
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", kLargest)));
    // The picture takes the largest number itself; adding one to it would overflow the int.
    EXPECT_EQ(Counter(), kLargest);
    EXPECT_TRUE(world.Logged("shot counter", engine::LogLevel::Warning));
}

TEST_F(Screenshots, OtherKeysDoNothingAndTheDateCanBeAppended) {
    handler->Resolutions = {{72, 128}};
    // Return is never released, so the Press below also shows that another held key does not get
    // in the way.
    engine::Input::PressKey(engine::Key::Return);
    world.Step();
    EXPECT_TRUE(device.requests.empty());

    handler->useDateTime = true;
    Press();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(shots + "72x128"))
        names.push_back(e.path().filename().string());
    // One file in all: the frame with Return wrote nothing, and the dated name took the place of
    // the plain one.
    ASSERT_EQ(names.size(), 1u);
    // shot_1_72x128_yyyy-MM-dd_HH-mm-ss.png: the date in place of the 9s.
    const std::string pattern = "shot_1_72x128_9999-99-99_99-99-99.png";
    ASSERT_EQ(names[0].size(), pattern.size()) << names[0];
    // A 9 can stand for any digit because neither the number nor the size contains one; the other
    // characters must match exactly.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_TRUE(pattern[i] == '9' ? std::isdigit(static_cast<unsigned char>(names[0][i]))
                                      : names[0][i] == pattern[i])
            << names[0] << " at " << i;
}

// The PNG colour type: 6 with an alpha channel, 2 without.
int PngColourType(const std::string& path) {
    // The byte follows the 8-byte signature, the chunk's length and type (8), width and height (8)
    // and the bit depth (1), which gives offset 25. A missing or short file yields -1, which
    // matches neither type.
    auto bytes = engine::Files::ReadBytes(path);
    return bytes && bytes->size() > 25 ? (*bytes)[25] : -1;
}

TEST_F(Screenshots, TheFormatFollowsTransparencyAndTheFolderOpensAfterEachPicture) {
    handler->Resolutions = {{72, 128}, {108, 192}};
    handler->IsTransparent = true;
    Press();
    EXPECT_EQ(PngColourType(Shot("72x128", 1)), 6);
    EXPECT_TRUE(device.requests.at(0).withAlpha);
    EXPECT_EQ(testing_support::ReadShot(Shot("72x128", 1)).At(0, 0).a, 128);
    // The screenshots folder itself, not the size folder, once a picture.
    EXPECT_EQ(opened, (std::vector<std::string>{shots, shots}));

    handler->IsTransparent = false;
    handler->OpenFileDirecoty = false;
    Press();
    EXPECT_EQ(PngColourType(Shot("72x128", 2)), 2);
    // Still the two openings of the first press, so the second press added none.
    EXPECT_EQ(opened.size(), 2u);
}

// Store pictures show the game as a player sees it: the development overlay is left out of every
// picture and back on the screen afterwards, after a size that stopped the press too.
TEST_F(Screenshots, TheDevelopmentOverlayIsInNoPictureAndBackOnScreenAfterwards) {
    auto& overlay = handler->node().AddComponent<engine::Canvas>();
    handler->developmentOverlay = overlay;
    // The device has to watch the same canvas that the handler hides, or overlayShown would be
    // false for no good reason.
    device.overlay = &overlay;
    // The second list ends at a zero size after one picture, which is the early way out that must
    // also bring the overlay back.
    for (const std::vector<Resolution>& sizes : {std::vector<Resolution>{{72, 128}, {108, 192}},
                                                 std::vector<Resolution>{{72, 128}, {0, 10}}}) {
        device.requests.clear();
        handler->Resolutions = sizes;
        Press();
        // With no requests the loop below would check nothing and pass.
        ASSERT_FALSE(device.requests.empty());
        for (const auto& request : device.requests)
            EXPECT_FALSE(request.overlayShown) << request.width;
        EXPECT_TRUE(overlay.enabled());
    }
}

TEST_F(Screenshots, AFolderThatCannotBeMadeIsAWarningAndTheGamePlaysOn) {
    // A file where the screenshots folder would go.
    ASSERT_TRUE(engine::Files::WriteText(world.dataDir() + "/../screenshots", "in the way"));
    handler->Resolutions = {{72, 128}};
    Press();
    EXPECT_TRUE(world.Logged("Screenshot not saved", engine::LogLevel::Warning));
    EXPECT_FALSE(world.Logged("in OnLateFrame", engine::LogLevel::Error));
    // The folder opens after a picture is written, and here none was.
    EXPECT_TRUE(opened.empty());
    world.Step(3);
    EXPECT_TRUE(handler->isActiveAndEnabled());
}

}  // namespace
