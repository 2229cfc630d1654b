#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/folder_viewer.hpp"
#include "engine/input/input.hpp"
#include "engine/io/files.hpp"
#include "engine/io/preferences.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/guides.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/game_utils.hpp"
#include "game/tools/align_to_ground.hpp"
#include "game/tools/child_rename.hpp"
#include "game/tools/color_property.hpp"
#include "game/tools/drag.hpp"
#include "game/tools/fps_display.hpp"
#include "game/tools/object_rotator.hpp"
#include "game/tools/screenshot_handler.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/test_world.hpp"

using camera_expect::Near;
using engine::Rgba;
using engine::SceneNode;
using engine::Vec2;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// ---- frame-rate display ----

class FrameRate : public ::testing::Test {
protected:
    void Load(bool showMedian = false) {
        world.Load("fps", [&](engine::Scene& s) {
            SceneNode& n = s.CreateNode("FPS");
            label = &n.AddComponent<engine::UiText>();
            fps = &n.AddComponent<FPSDisplay>();
            fps->showMedian = showMedian;
        });
    }
    // Steps `frames` frames and tells whether the label was written during them.
    bool Wrote(int frames, float frameTime = 1.0f / 60.0f) {
        label->text.clear();
        world.StepWith(frameTime, frames);
        return !label->text.empty();
    }
    // Steps frame by frame up to the end of the next interval; false when none ends in a second.
    bool ToIntervalEnd(float frameTime) {
        for (int i = 0; i < 1.0f / frameTime + 1; ++i)
            if (Wrote(1, frameTime)) return true;
        return false;
    }
    // Steps `intervals` intervals; at each end the median has moved toward the interval's
    // rate, by no more than the learn rate's share of the new average.
    void StepWatchingTheMedian(int intervals, float frameTime) {
        for (int i = 0; i < intervals; ++i) {
            float before = fps->FPSMedian();
            ASSERT_TRUE(ToIntervalEnd(frameTime));
            float moved = fps->FPSMedian() - before;
            EXPECT_LE(std::fabs(moved), fps->FPSAverage() * fps->medianLearnrate + 1e-4f);
            EXPECT_LE(std::fabs(fps->CurrentFPS() - fps->FPSMedian()),
                      std::fabs(fps->CurrentFPS() - before) + 1e-4f);
        }
    }

    TestWorld world;
    FPSDisplay* fps = nullptr;
    engine::UiText* label = nullptr;
};

TEST_F(FrameRate, ASteadySixtyIsWrittenEveryHalfSecond) {
    Load();
    std::vector<int> writes;
    for (int frame = 1; frame <= 95; ++frame) {
        if (!Wrote(1)) continue;
        writes.push_back(frame);
        EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
    }
    ASSERT_EQ(writes.size(), 3u);
    // Half a second is 30 frames; float rounding may make it 31.
    for (std::size_t i = 0; i < writes.size(); ++i)
        EXPECT_NEAR(writes[i] - (i ? writes[i - 1] : 0), 30, 1) << i;
    EXPECT_NEAR(fps->CurrentFPS(), 60, 1e-2);
}

TEST_F(FrameRate, TheMedianWalksTowardEachRateByAShareOfTheAverage) {
    Load(true);
    ASSERT_TRUE(ToIntervalEnd(1.0f / 60.0f));
    EXPECT_NEAR(fps->FPSAverage(), 6, 1e-3);
    EXPECT_NEAR(fps->FPSMedian(), 0.3f, 1e-4);
    EXPECT_EQ(label->text, "0.30 FPS (3333.3 ms)");
    StepWatchingTheMedian(60, 1.0f / 60.0f);
    EXPECT_NEAR(fps->FPSMedian(), 60, 0.1);

    // A drop to 30: the last interval's rate follows at once, the median step by step.
    StepWatchingTheMedian(2, 1.0f / 30.0f);
    EXPECT_NEAR(fps->CurrentFPS(), 30, 1e-2);
    EXPECT_GT(fps->FPSMedian(), 50);

    fps->node().SendMessage("ResetMedianAndAverage");
    EXPECT_EQ(fps->FPSMedian(), 0);
    EXPECT_EQ(fps->FPSAverage(), 0);
    ASSERT_TRUE(ToIntervalEnd(1.0f / 30.0f));
    EXPECT_NEAR(fps->FPSAverage(), 3, 1e-3);
    EXPECT_NEAR(fps->FPSMedian(), 0.15f, 1e-4);
}

TEST_F(FrameRate, StoppedGameTimeNeitherRunsTheIntervalDownNorAddsARate) {
    Load();
    world.Step(20);
    engine::Time::SetTimeScale(0);
    EXPECT_FALSE(Wrote(100));
    engine::Time::SetTimeScale(1);
    // The ten frames the interval still lacks, not a fresh half second.
    EXPECT_FALSE(Wrote(9));
    EXPECT_TRUE(Wrote(2));
    EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
}

// ---- screenshots ----

// A graphics device that paints each requested picture one colour and notes the request.
class PictureDevice final : public engine::GraphicsDevice {
public:
    struct Request {
        int width, height;
        bool withAlpha;
        bool overlayShown;  // whether `overlay` would be drawn into this picture
    };
    std::vector<Request> requests;
    const engine::Canvas* overlay = nullptr;

    std::optional<engine::Image> CaptureFrame() override { return std::nullopt; }
    std::optional<engine::Image> RenderFrame(int width, int height, bool withAlpha) override {
        requests.push_back({width, height, withAlpha, overlay && overlay->enabled()});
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
        engine::FolderViewer::SetOpener([this](const std::string& f) { opened.push_back(f); });
        world.Load("shots", [&](engine::Scene& s) {
            handler = &s.CreateNode("Screenshots").AddComponent<ScreenshotHandler>();
        });
        world.Step();
    }
    void Press() {
        engine::Input::PressKey(engine::Key::Space);
        world.Step();
        engine::Input::ReleaseKey(engine::Key::Space);
        world.Step();
    }
    std::string Shot(const std::string& size, int index) const {
        return shots + size + "/shot_" + std::to_string(index) + "_" + size + "_.png";
    }
    static int Counter() { return engine::Preferences::GetInt("shotIndex", 1); }

    TestWorld world;
    PictureDevice device;
    std::vector<std::string> opened;
    ScreenshotHandler* handler = nullptr;
    const std::string shots = world.dataDir() + "/../screenshots/";
};

TEST_F(Screenshots, AKeyPressWritesOnePictureForEachSizeUntilABadOne) {
    struct Case {
        const char* name;
        std::vector<Resolution> sizes;
        std::vector<std::string> written;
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
        std::filesystem::remove_all(shots);
        handler->ResetCount();
        device.requests.clear();
        engine::Log::ClearCaptured();
        handler->Resolutions = c.sizes;
        Press();

        ASSERT_EQ(device.requests.size(), c.written.size());
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            engine::Image picture = testing_support::ReadShot(Shot(c.written[i], 1));
            EXPECT_EQ(picture.width, c.sizes[i].Width);
            EXPECT_EQ(picture.height, c.sizes[i].Height);
            EXPECT_FALSE(device.requests[i].withAlpha);
        }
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
    ASSERT_TRUE(engine::Files::WriteText(Shot("72x128", 1), "old"));
    Press();
    EXPECT_EQ(testing_support::ReadShot(Shot("72x128", 1)).width, 72);
}

// Whatever the preference store can keep, no press overwrites the pictures of an earlier one,
// and the counter stops at its largest value rather than going round.
TEST_F(Screenshots, TheCounterCountsOnWhenItCannotBeKeptAndStopsAtItsLargest) {
    handler->Resolutions = {{72, 128}};
    const std::string prefs = engine::DataFolder::File("prefs.json");
    std::filesystem::remove(prefs);
    std::filesystem::create_directory(prefs);  // the store can keep nothing
    Press();
    Press();
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 1)));
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", 2)));
    EXPECT_EQ(Counter(), 3);
    EXPECT_TRUE(world.Logged("Preferences: not saved", engine::LogLevel::Warning));

    std::filesystem::remove(prefs);
    constexpr int kLargest = std::numeric_limits<int>::max();
    engine::Preferences::SetInt("shotIndex", kLargest);
    engine::Log::ClearCaptured();
    Press();
    EXPECT_TRUE(engine::Files::Exists(Shot("72x128", kLargest)));
    EXPECT_EQ(Counter(), kLargest);
    EXPECT_TRUE(world.Logged("shot counter", engine::LogLevel::Warning));
}

TEST_F(Screenshots, OtherKeysDoNothingAndTheDateCanBeAppended) {
    handler->Resolutions = {{72, 128}};
    engine::Input::PressKey(engine::Key::Return);
    world.Step();
    EXPECT_TRUE(device.requests.empty());

    handler->useDateTime = true;
    Press();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(shots + "72x128"))
        names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // shot_1_72x128_yyyy-MM-dd_HH-mm-ss.png: the date in place of the 9s.
    const std::string pattern = "shot_1_72x128_9999-99-99_99-99-99.png";
    ASSERT_EQ(names[0].size(), pattern.size()) << names[0];
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_TRUE(pattern[i] == '9' ? std::isdigit(static_cast<unsigned char>(names[0][i]))
                                      : names[0][i] == pattern[i])
            << names[0] << " at " << i;
}

// The PNG colour type: 6 with an alpha channel, 2 without.
int PngColourType(const std::string& path) {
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
    EXPECT_EQ(opened.size(), 2u);
}

// Store pictures show the game as a player sees it: the development overlay is left out of every
// picture and back on the screen afterwards, after a size that stopped the press too.
TEST_F(Screenshots, TheDevelopmentOverlayIsInNoPictureAndBackOnScreenAfterwards) {
    auto& overlay = handler->node().AddComponent<engine::Canvas>();
    handler->developmentOverlay = overlay;
    device.overlay = &overlay;
    for (const std::vector<Resolution>& sizes : {std::vector<Resolution>{{72, 128}, {108, 192}},
                                                 std::vector<Resolution>{{72, 128}, {0, 10}}}) {
        device.requests.clear();
        handler->Resolutions = sizes;
        Press();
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
    EXPECT_TRUE(opened.empty());
    world.Step(3);
    EXPECT_TRUE(handler->isActiveAndEnabled());
}

// ---- touch drag ----

class Dragging : public ::testing::Test {
protected:
    void Load(Drag::Axis axis, bool listen = true) {
        world.Load("drag", [&](engine::Scene& s) {
            drag = &s.CreateNode("Drag").AddComponent<Drag>();
            drag->_useAxis = axis;
            if (listen) {
                listener = &s.CreateNode("Listener").AddComponent<Listener>();
                drag->OnDrag.Subscribe(*listener, &Listener::Take);
            }
        });
    }
    void Finger(engine::TouchPhase phase, Vec2 delta = {}) {
        engine::Input::SetTouches({{0, phase, {300, 300}, delta}});
        world.StepWith(0.02f);
    }

    struct Listener : engine::SceneComponent {
        std::vector<Vec3> offsets;
        void Take(Vec3 offset) { offsets.push_back(offset); }
    };

    TestWorld world;
    Drag* drag = nullptr;
    Listener* listener = nullptr;
};

TEST_F(Dragging, TheAxisTablePicksWhichWorldAxesTheFingerDrives) {
    struct Case {
        Drag::Axis axis;
        Vec3 offset;  // 10 px right and 4 px up in 0.02 s at sensitivity 0.05
    };
    const Case cases[] = {
        {Drag::Axis::XZ, {0.01f, 0, 0.004f}}, {Drag::Axis::YX, {0.004f, 0.01f, 0}},
        {Drag::Axis::Y, {0, 0.01f, 0}},       {Drag::Axis::X, {0.01f, 0, 0}},
        {Drag::Axis::ZY, {0, 0.004f, 0.01f}}, {Drag::Axis::YZ, {0, 0.01f, 0.004f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        Load(c.axis);
        Finger(engine::TouchPhase::Moved, {10, 4});
        ASSERT_FALSE(listener->offsets.empty());
        EXPECT_TRUE(Near(listener->offsets.back(), c.offset, 1e-6f));
    }
}

TEST_F(Dragging, TheLastOffsetIsHandedOnUntilTheTouchEnds) {
    Load(Drag::Axis::XY);
    const Vec3 moved{0.01f, 0.004f, 0};
    Finger(engine::TouchPhase::Moved, {10, 4});
    Finger(engine::TouchPhase::Stationary);
    engine::Input::SetTouches({});
    world.StepWith(0.02f, 2);
    Finger(engine::TouchPhase::Canceled);
    Finger(engine::TouchPhase::Ended);
    world.StepWith(0.02f);
    ASSERT_EQ(listener->offsets.size(), 7u);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Near(listener->offsets[static_cast<std::size_t>(i)], moved, 1e-6f)) << i;
    EXPECT_EQ(listener->offsets[5], Vec3::Zero());
    EXPECT_EQ(listener->offsets[6], Vec3::Zero());
}

TEST_F(Dragging, WithoutListenersTheOffsetIsStillTracked) {
    Load(Drag::Axis::Z, false);
    drag->SetSensitivity(0.1f);
    Finger(engine::TouchPhase::Moved, {10, 4});
    EXPECT_TRUE(Near(drag->moveOffset, {0, 0, 0.02f}, 1e-6f));
    EXPECT_TRUE(Near(drag->touchDelta, {0, 0, 10}, 1e-6f));
}

// ---- ground alignment ----

class Ground : public ::testing::Test {
protected:
    static constexpr int kGround = 8;

    // A box of ground whose top is at height `top`, tilted by `pitch` degrees about x.
    static void Slab(engine::Scene& s, Vec3 at, float top, float pitch = 0, float size = 40) {
        SceneNode& n = s.CreateNode("ground");
        n.layer = kGround;
        n.SetLocalEulerAngles({pitch, 0, 0});
        n.localPosition = at + n.localRotation * Vec3{0, -0.5f, 0} + Vec3{0, top, 0};
        n.localScale = {size, 1, size};
        n.AddComponent<engine::BoxCollider>();
    }
    // The object at `at` with its corner markers at x = ±1, z = ±1 around it.
    void Object(engine::Scene& s, Vec3 at, bool onDemand = false) {
        SceneNode& n = s.CreateNode("object");
        n.localPosition = at;
        n.SetLocalEulerAngles({0, 40, 0});
        align = &n.AddComponent<AlignToGround>();
        align->OnDemand = onDemand;
        align->groundMask = 1 << kGround;
        auto marker = [&](float x, float z) -> SceneNode& {
            SceneNode& m = s.CreateNode("marker", &n);
            m.SetPosition(at + Vec3{x, 0, z});
            return m;
        };
        align->backLeft = marker(-1, -1);
        align->backRight = marker(1, -1);
        align->frontLeft = marker(-1, 1);
        align->frontRight = marker(1, 1);
    }

    TestWorld world;
    AlignToGround* align = nullptr;
};

TEST_F(Ground, TheObjectTiltsToTheSurfaceUnderItsCornersAndDropsOntoIt) {
    // tan of the slope's angle is 0.5: the ground rises by 0.5 a unit toward +z.
    const float slope = -std::atan(0.5f) * engine::kRadToDeg;
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> ground;
        Vec3 up;
        Vec3 position;  // after the alignment
    };
    const Case cases[] = {
        {"level ground",
         [](engine::Scene& s) {
             Slab(s, {}, 0);
             // Not ground: on another layer, right above a corner.
             SceneNode& roof = s.CreateNode("roof");
             roof.localPosition = {-1, 3, -1};
             roof.AddComponent<engine::BoxCollider>();
         },
         {0, 1, 0},
         {0, 0, 0}},
        {"a slope rising toward +z",
         [slope](engine::Scene& s) { Slab(s, {}, 0, slope); },
         {0, 0.894f, -0.447f},
         {0, 0, 0}},
        {"the front right probe misses and nothing is below the middle",
         [](engine::Scene& s) {
             for (Vec3 at : {Vec3{-1, 0, -1}, Vec3{1, 0, -1}, Vec3{-1, 0, 1}})
                 Slab(s, at, 3, 0, 0.5f);
         },
         {0.640f, 0.426f, 0.640f},
         {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Load("ground", [&](engine::Scene& s) {
            c.ground(s);
            Object(s, {0, 5, 0});
        });
        world.Step();
        EXPECT_TRUE(Near(align->upDir, c.up));
        // Only the up direction decides: the heading the object had is gone.
        EXPECT_TRUE(camera_expect::SameRotation(align->node().rotation(),
                                                engine::Quat::FromToRotation(Vec3::Up(), c.up)));
        EXPECT_TRUE(Near(align->node().position(), c.position));
    }
    EXPECT_EQ(align->rf.point, Vec3::Zero());
    EXPECT_TRUE(Near(align->lr.point, {-1, 3, -1}));
}

TEST_F(Ground, OnDemandNothingMovesUntilAsked) {
    world.Load("ground", [&](engine::Scene& s) {
        Slab(s, {}, 0);
        Object(s, {0, 5, 0}, true);
    });
    world.Step(5);
    EXPECT_TRUE(Near(align->node().position(), {0, 5, 0}));
    EXPECT_TRUE(camera_expect::SameAngle(align->node().eulerAngles().y, 40));
    align->node().SendMessage("AlignGround");
    EXPECT_TRUE(Near(align->node().position(), {0, 0, 0}));
    EXPECT_TRUE(camera_expect::SameRotation(align->node().rotation(), engine::Quat::Identity()));
}

TEST_F(Ground, TheProbesShowAsGuidesWhenGuidesAreOn) {
    world.Load("ground", [&](engine::Scene& s) {
        Slab(s, {}, 0);
        Object(s, {0, 5, 0}, true);
    });
    world.Step();
    align->AlignGround();
    engine::Guides::Collect(&world.scene());
    EXPECT_TRUE(engine::Guides::shown().empty());

    engine::Guides::SetEnabled(true);
    align->AlignGround();
    engine::Guides::Collect(&world.scene());
    const auto& lines = engine::Guides::shown();
    ASSERT_EQ(lines.size(), 4u);
    // Back right, back left, front left, front right; one unit up from the ground below each.
    const SceneNode* corners[] = {align->backRight.get(), align->backLeft.get(),
                                  align->frontLeft.get(), align->frontRight.get()};
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 below = corners[i]->position();
        below.y = 0;
        EXPECT_TRUE(Near(lines[i].from, below));
        EXPECT_TRUE(Near(lines[i].to, below + Vec3::Up()));
    }
}

// ---- scene helpers ----

TEST(SceneHelpers, SpinningAboutXGoesOnPastTheVertical) {
    // The component turns by rotation products, the motion helper by reading back Euler angles:
    // both must face back after half a turn.
    struct Case {
        const char* name;
        std::function<void(SceneNode&)> add;
    };
    const Case cases[] = {
        {"ObjectRotator",
         [](SceneNode& n) {
             auto& r = n.AddComponent<ObjectRotator>();
             r._axis = ObjectRotator::Axis::X;
             r.Speed = 90;
         }},
        {"GameUtils::ObjectRotator",
         [](SceneNode& n) {
             struct Spin : engine::SceneComponent {
                 void OnFrame() override {
                     GameUtils::ObjectRotator(node(), 90, GameUtils::Axis::X);
                 }
             };
             n.AddComponent<Spin>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world(1.0f / 60.0f);
        SceneNode* spun = nullptr;
        world.Load("spin", [&](engine::Scene& s) {
            spun = &s.CreateNode("spun");
            c.add(*spun);
        });
        world.StepFor(1);
        EXPECT_TRUE(Near(spun->forward(), Vec3::Down(), 2e-2f));
        world.StepFor(1);
        EXPECT_TRUE(Near(spun->forward(), Vec3::Back(), 2e-2f));
        EXPECT_TRUE(Near(spun->up(), Vec3::Down(), 2e-2f));
    }
}

TEST(SceneHelpers, ObjectRotatorTurnsAboutItsOwnAxisWithGameTime) {
    TestWorld world(0.25f);
    ObjectRotator* rotator = nullptr;
    world.Load("spin", [&](engine::Scene& s) {
        SceneNode& n = s.CreateNode("flag");
        n.SetLocalEulerAngles({0, 0, 90});  // lying on its side: its own up is world -x
        rotator = &n.AddComponent<ObjectRotator>();
        rotator->Speed = 90;
    });
    world.Step(4);  // one second: a quarter turn about its own up
    SceneNode& n = rotator->node();
    EXPECT_TRUE(Near(n.up(), Vec3::Left()));
    EXPECT_TRUE(Near(n.forward(), Vec3::Up()));
    engine::Time::SetTimeScale(0);
    world.Step(4);
    EXPECT_TRUE(Near(n.forward(), Vec3::Up()));
}

TEST(SceneHelpers, ChildRenameNumbersEveryChildFromThePattern) {
    struct Case {
        std::string pattern;
        ChildRename::Zeros zeros;
        int children;
        std::vector<std::string> names;  // of the first, the seventh and the last child
    };
    const Case cases[] = {
        {"Level %d", ChildRename::Zeros::Non_Zero, 12, {"Level 1", "Level 7", "Level 12"}},
        {"Level %d", ChildRename::Zeros::One_Zero, 12, {"Level 01", "Level 07", "Level 12"}},
        {"L%d-%d", ChildRename::Zeros::Two_Zero, 1000, {"L001-001", "L007-007", "L1000-1000"}},
        {"Castle", ChildRename::Zeros::One_Zero, 9, {"Castle", "Castle", "Castle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        TestWorld world;
        ChildRename* rename = nullptr;
        world.Load("rename", [&](engine::Scene& s) {
            SceneNode& parent = s.CreateNode("Levels");
            for (int i = 0; i < c.children; ++i)
                s.CreateNode("child", &parent);
            rename = &parent.AddComponent<ChildRename>();
            rename->Name = c.pattern;
            rename->zeros = c.zeros;
        });
        // As the authoring tool calls it: by name.
        rename->node().SendMessage("RenameAll");
        SceneNode& parent = rename->node();
        EXPECT_EQ(parent.GetChild(0).name, c.names[0]);
        EXPECT_EQ(parent.GetChild(6).name, c.names[1]);
        EXPECT_EQ(parent.GetChild(c.children - 1).name, c.names[2]);
        EXPECT_EQ(rename->s, c.names[2]);
    }
}

TEST(SceneHelpers, ColorPropertyOverridesOneRendererAndOpaqueBlackMeansTheMaterialColour) {
    TestWorld world;
    auto& white = engine::Assets::Create<engine::Material>("White", Rgba::White());
    auto& red = engine::Assets::Create<engine::Material>("Red", Rgba{1, 0, 0, 1});
    ColorProperty* painted = nullptr;
    engine::MeshRenderer* other = nullptr;
    world.Load("colours", [&](engine::Scene& s) {
        auto& renderer = s.CreateNode("painted").AddComponent<engine::MeshRenderer>();
        renderer.sharedMaterials = {white, red};
        painted = &renderer.node().AddComponent<ColorProperty>();
        painted->materialIndex = 1;
        other = &s.CreateNode("other").AddComponent<engine::MeshRenderer>(engine::MeshKind::Box,
                                                                          &white);
    });
    engine::MeshRenderer& renderer = *painted->renderer;
    EXPECT_EQ(painted->color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(renderer.drawColor(), (Rgba{1, 0, 0, 1}));

    struct Case {
        Rgba given, drawn;
    };
    const Case cases[] = {
        {{0.2f, 0.6f, 0.3f, 1}, {0.2f, 0.6f, 0.3f, 1}},
        {{0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}},  // black but not opaque is a colour of its own
        {{0, 0, 0, 1}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        painted->ChangeColor(c.given);
        EXPECT_EQ(renderer.drawColor(), c.drawn);
        EXPECT_EQ(painted->color, c.drawn);
    }
    EXPECT_EQ(white.color, Rgba::White());
    EXPECT_EQ(red.color, (Rgba{1, 0, 0, 1}));
    EXPECT_EQ(other->drawColor(), Rgba::White());

    // Another property name leaves the main colour to the material.
    painted->baseColorId = "_EmissionColor";
    painted->ChangeColor({0, 1, 0, 1});
    EXPECT_EQ(renderer.drawColor(), Rgba::White());
    EXPECT_EQ(*renderer.propertyOverride().FindColor("_EmissionColor"), (Rgba{0, 1, 0, 1}));
}

}  // namespace
