#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <string>

#include "engine/io/files.hpp"
#include "engine/render/image.hpp"
#include "tests/support/game_process.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::GameRun;
using testing_support::RunGameProcess;

struct StoreSize {
    int width, height;
};
constexpr StoreSize kStoreSizes[] = {{720, 1280}, {1080, 1920}, {1242, 2688}, {2048, 2732}};

// The main menu's banner, 980 x 260 canvas units with rounded corners, 200 down from the top and
// centred; nearly white over the scene. Along `count` pixels from `from` on in steps of `step`: the
// first of the banner's and the last of that unbroken run (-1 where none).
std::pair<int, int> Banner(const engine::Image& image, std::pair<int, int> from,
                           std::pair<int, int> step, int count) {
    int first = -1, last = -1;
    for (int i = 0; i < count; ++i) {
        engine::Pixel p = image.At(from.first + step.first * i, from.second + step.second * i);
        if (p.r > 235 && p.g > 230 && p.b > 215) {
            if (first < 0) first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    }
    return {first, last};
}

// White letters where the frame-rate label is, in its backing at the top left.
int LabelLetters(const engine::Image& image, float scale) {
    int n = 0;
    for (int y = static_cast<int>(28 * scale); y < static_cast<int>(96 * scale); ++y)
        for (int x = static_cast<int>(30 * scale); x < static_cast<int>(510 * scale); ++x) {
            engine::Pixel p = image.At(x, y);
            n += p.r > 220 && p.g > 220 && p.b > 220 ? 1 : 0;
        }
    return n;
}

TEST(DeveloperAidsRun, SpaceInADevelopmentRunWritesARealFrameInEveryStoreSize) {
    testing_support::TestWorld world;
    const std::string root = world.dataDir();
    // A file viewer that leaves a mark: a headless run must never start it.
    const std::string viewer = root + "/bin/xdg-open", mark = root + "/viewer-started";
    ASSERT_TRUE(engine::Files::CreateFolder(root + "/bin"));
    ASSERT_TRUE(engine::Files::WriteText(viewer, "#!/bin/sh\ntouch '" + mark + "'\n"));
    ASSERT_EQ(::chmod(viewer.c_str(), 0755), 0);
    ASSERT_TRUE(engine::Files::WriteText(root + "/space.txt", "1.0 key space\n1.5 end\n"));

    struct Case {
        const char* name;
        const char* flags;
        bool aids;
    };
    for (const Case& c : {Case{"player", "", false}, Case{"developer", "--dev", true}}) {
        SCOPED_TRACE(c.name);
        const std::string base = root + "/" + c.name;
        GameRun run = RunGameProcess(root,
                                     std::string("--headless ") + c.flags + " --data-dir '" + base +
                                         "/data' --input-script '" + root +
                                         "/space.txt' --screenshot '" + base + ".png'",
                                     "PATH='" + root + "/bin':\"$PATH\"");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(engine::Files::FolderExists(base + "/screenshots"), c.aids);
        // The label in the window's own frame (720 x 1280: two thirds of the reference) too.
        engine::Image window = testing_support::ReadShot(base + ".png");
        EXPECT_EQ(LabelLetters(window, 2.0f / 3) > 200, c.aids);
        if (!c.aids) continue;
        for (StoreSize size : kStoreSizes) {
            const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
            SCOPED_TRACE(name);
            engine::Image shot = testing_support::ReadShot(base + "/screenshots/" + name +
                                                           "/shot_1_" + name + "_.png");
            ASSERT_EQ(shot.width, size.width);
            ASSERT_EQ(shot.height, size.height);
            // As a player sees it: no development label.
            float scale = std::min(size.width / 1080.0f, size.height / 1920.0f);
            EXPECT_LT(LabelLetters(shot, scale), 10);
            // Laid out for this size: the banner keeps its canvas size at this size's scale,
            // where a stretched copy of the window's frame would be wider or taller. Across 20
            // units above its foot, where the rounded corners take 21 units off each end; down 50
            // units in from its left end, where they take 3 off each end.
            const int centre = shot.width / 2;
            const int row = static_cast<int>(440 * scale);
            const int column = centre - static_cast<int>(440 * scale);
            EXPECT_NEAR(Banner(shot, {0, row}, {1, 0}, centre).first, centre - 469 * scale,
                        3 + scale);
            auto [top, bottom] = Banner(shot, {column, 0}, {0, 1}, shot.height / 3);
            EXPECT_NEAR(top, 203 * scale, 3 + scale);
            EXPECT_NEAR(bottom - top, 254 * scale, 3 + 2 * scale);
        }
    }
    EXPECT_FALSE(engine::Files::Exists(mark));
}

}  // namespace
