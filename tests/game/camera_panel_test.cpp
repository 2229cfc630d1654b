/*
 * Checks that the camera settings rows, the shared follow camera state and the saved offsets stay
 * in step. A slider's change flows from the row into one component of the state's offset, then
 * into the save as a whole vector, and a reset sends the authored values back along the same path.
 * The tests call SaveLoad::Reset before fetching, so that the values compared come from what was
 * written and not from what is held in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "game/save/save_load.hpp"
#include "game/settings/settings.hpp"
#include "tests/game/settings_world.hpp"
#include "tests/support/test_world.hpp"

using engine::Vec3;
using settings_world::BuildScreen;
using settings_world::FollowState;
using settings_world::kOffsetKey;
using settings_world::kRotationKey;
using settings_world::Screen;
using settings_world::SettingsWorld;
using testing_support::TestWorld;

namespace {

std::vector<std::string> ValueLabels(const Screen& s) {
    std::vector<std::string> labels;
    for (const SliderBinder* row : s.rows)
        labels.push_back(row->valueText->text);
    return labels;
}

TEST(CameraPanelTest, AFirstRunSavesTheAuthoredOffsetsAndTheRowsStartAtThem) {
    SettingsWorld w;
    const Screen& s = w.screen;
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 2, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, 0, 0}));
    std::vector<std::string> names;
    std::vector<float> values;
    for (const SliderBinder* row : s.rows) {
        names.push_back(row->nameText->text);
        values.push_back(row->slider->value());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Pos X", "Pos Y", "Pos Z", "Rot X", "Rot Y"}));
    EXPECT_EQ(values, (std::vector<float>{0, 2, -5, 20, 0}));
    // A row whose slider moved off its authored value wrote the 00.00 form; the others keep F1.
    EXPECT_EQ(ValueLabels(s), (std::vector<std::string>{"0.0", "02.00", "-05.00", "20.00", "0.0"}));
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 2, -5}));
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, 0, 0}));
}

// The saved offset decides for both vectors: when it counts as zero, the saved rotation {5, 6, 7}
// is passed over too and the start rotation is the authored {20, 0, 0}. An offset of 1e-6 already
// counts as zero, so the comparison has a tolerance.
TEST(CameraPanelTest, ASavedOffsetIsAppliedAtStartUnlessItIsTheZeroVector) {
    struct Case {
        Vec3 savedOffset;
        Vec3 startOffset, startRotation;
        Vec3 rotationAfter;  // the saved rotation once the rows have moved to their start values
    };
    // The rows save the camera state's whole look offset, whose z the panel never sets.
    const Case cases[] = {{{1, 3, -7}, {1, 3, -7}, {5, 6, 7}, {5, 6, 0}},
                          {{0, 0, 0}, {0, 2, -5}, {20, 0, 0}, {20, 0, 0}},
                          {{0, 1e-6f, 0}, {0, 2, -5}, {20, 0, 0}, {20, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedOffset.y);
        TestWorld setup;
        SaveLoad::Save(kOffsetKey.Key, c.savedOffset);
        SaveLoad::Save(kRotationKey.Key, Vec3{5, 6, 7});
        // Write the values out and drop the copies in memory before the screen exists, so that its
        // start has to read them back.
        SaveLoad::SaveProgress();
        SaveLoad::Reset();
        Screen s;
        setup.Load("Settings", [&](engine::Scene& scene) { s = BuildScreen(scene, {}); });
        setup.Step();
        EXPECT_EQ(s.camera->defaultOffset, c.startOffset);
        EXPECT_EQ(s.camera->defaultRotation, c.startRotation);
        EXPECT_EQ(s.rows[1]->slider->value(), c.startOffset.y);
        EXPECT_EQ(FollowState().PosOffset(), c.startOffset);
        SaveLoad::Reset();
        EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), c.startOffset);
        EXPECT_EQ(SaveLoad::Fetch(kRotationKey), c.rotationAfter);
    }
}

TEST(CameraPanelTest, MovingARowSetsOneComponentSavesTheWholeOffsetAndResetRestoresAll) {
    SettingsWorld w;
    Screen& s = w.screen;
    // A z of 9 is planted because no row edits it: a row that rebuilt the vector instead of
    // changing its own component would lose it.
    FollowState().SetLookOffset({20, 0, 9});
    s.rows[1]->slider->SetValue(1.5f);
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 1.5f, -5}));
    EXPECT_EQ(s.rows[1]->valueText->text, "01.50");
    s.rows[4]->slider->SetValue(-3.2f);
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, -3.2f, 9}));
    EXPECT_EQ(s.rows[4]->valueText->text, "-03.20");
    SaveLoad::Reset();  // the file was written at once
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 1.5f, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, -3.2f, 9}));

    s.rows[0]->slider->SetValue(4);
    s.camera->OnReset();
    EXPECT_EQ(FollowState().PosOffset(), (Vec3{0, 2, -5}));
    EXPECT_EQ(FollowState().LookOffset(), (Vec3{20, 0, 9}));  // no row edits z
    // Pos X and Rot Y read "00.00" here but "0.0" on a first run, because both sliders were moved
    // away and the reset moved them back, which rewrites the label.
    EXPECT_EQ(ValueLabels(s),
              (std::vector<std::string>{"00.00", "02.00", "-05.00", "20.00", "00.00"}));
    SaveLoad::Reset();
    EXPECT_EQ(SaveLoad::Fetch(kOffsetKey), (Vec3{0, 2, -5}));
    EXPECT_EQ(SaveLoad::Fetch(kRotationKey), (Vec3{20, 0, 9}));
    EXPECT_EQ(s.camera->defaultOffset, (Vec3{0, 2, -5}));  // the start values stay
}

TEST(CameraPanelTest, ValueLabelsUseTheirTwoNumberForms) {
    // One decimal, no padding. -0.25 is an exact tie in binary and goes to the even digit, giving
    // "-0.2".
    const std::pair<float, const char*> f1[] = {{2.5f, "2.5"}, {3, "3.0"}, {-0.25f, "-0.2"}};
    for (auto [v, text] : f1)
        EXPECT_EQ(SliderBinder::FormatF1(v), text);
    // Two decimals and at least two integer digits, with the sign outside the padding: -3.2 gives
    // "-03.20", while 123.4 keeps its three digits. 12.345f is stored slightly above 12.345, so it
    // rounds up to "12.35".
    const std::pair<float, const char*> fixed[] = {{2.5f, "02.50"},    {-3.2f, "-03.20"},
                                                   {12.345f, "12.35"}, {0, "00.00"},
                                                   {-15, "-15.00"},    {123.4f, "123.40"}};
    for (auto [v, text] : fixed)
        EXPECT_EQ(SliderBinder::FormatValue(v), text);
}

}  // namespace
