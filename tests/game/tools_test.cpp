/*
 * Runs small one-purpose scenes at chosen frame times and checks what a frame-rate label and a
 * touch-drag component make of them. The frame-rate fixture clears the label before stepping, so
 * text found afterwards was written in those frames; the interval and median checks rest on that.
 * The drag fixture feeds one finger and collects the offsets that reach a subscribed listener.
 * Both hold plain pointers that Load fills, so Load has to come first in a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text.hpp"
#include "game/tools/drag.hpp"
#include "game/tools/fps_display.hpp"
#include "tests/game/camera_expect.hpp"
#include "tests/support/test_world.hpp"

using camera_expect::Near;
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
        // The bound is one second plus a frame: about 31 frames at 1/30 s, room for two
        // half-second intervals, so false means the label is no longer being written.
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
            // The limit uses the average as it stands after the interval. For the first one at 60
            // fps that is 6 * 0.05 = 0.3; the 1e-4 only absorbs float rounding.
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
    // Three intervals of 30 or 31 frames end by frame 93 and a fourth cannot end before about
    // frame 120, so 95 frames hold exactly three writes.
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
    // From zero the average takes a tenth of the new rate, 60 * 0.1 = 6, and the median then a
    // twentieth of that average, 6 * 0.05 = 0.3, which prints as 1000 / 0.3 = 3333.3 ms.
    EXPECT_NEAR(fps->FPSAverage(), 6, 1e-3);
    EXPECT_NEAR(fps->FPSMedian(), 0.3f, 1e-4);
    EXPECT_EQ(label->text, "0.30 FPS (3333.3 ms)");
    StepWatchingTheMedian(60, 1.0f / 60.0f);
    EXPECT_NEAR(fps->FPSMedian(), 60, 0.1);

    // A drop to 30: the last interval's rate follows at once, the median step by step.
    StepWatchingTheMedian(2, 1.0f / 30.0f);
    EXPECT_NEAR(fps->CurrentFPS(), 30, 1e-2);
    // Each of the two steps is at most 0.05 of an average no higher than about 60, so the median
    // loses no more than about 6 and stays near 54 or above.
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
    // 20 + 9 frames fall one short of 30; the second of these two allows for the rounding that can
    // make an interval 31 frames long.
    EXPECT_TRUE(Wrote(2));
    EXPECT_EQ(label->text, "60.00 FPS (16.7 ms)");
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
    // The first letter of an axis name takes the horizontal 10 px and the second the vertical 4
    // px: 10 * 0.05 * 0.02 = 0.01 and 4 * 0.05 * 0.02 = 0.004. With a single letter the vertical
    // part is dropped.
    const Case cases[] = {
        {Drag::Axis::XZ, {0.01f, 0, 0.004f}}, {Drag::Axis::YX, {0.004f, 0.01f, 0}},
        {Drag::Axis::Y, {0, 0.01f, 0}},       {Drag::Axis::X, {0.01f, 0, 0}},
        {Drag::Axis::ZY, {0, 0.004f, 0.01f}}, {Drag::Axis::YZ, {0, 0.01f, 0.004f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        // Each case loads its own scene, so listener points at a new component whose list starts
        // empty.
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
    // One offset per step: moved, stationary, two without touches and canceled make the five that
    // repeat the movement; ended and the step after it give the two zeros.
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
    // 10 px * 0.1 * 0.02 s = 0.02 along z, while touchDelta keeps the bare 10 px, without
    // sensitivity or frame time.
    EXPECT_TRUE(Near(drag->moveOffset, {0, 0, 0.02f}, 1e-6f));
    EXPECT_TRUE(Near(drag->touchDelta, {0, 0, 10}, 1e-6f));
}

}  // namespace
