/*
 * Drives a slider and input fields both through direct calls and through simulated pointer and
 * keyboard input. Bindings on the fixture's probe record each notification, so the tests check how
 * often and in which order changes are reported as well as the final value. Simulated input takes
 * effect when a frame runs, which is why typing and key presses are followed by Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_input.hpp"
#include "tests/engine/ui_world.hpp"

using namespace engine;
using ui_world::Probe;
using ui_world::UiTest;

namespace {

TEST_F(UiTest, ASliderNotifiesEveryChangeOfItsValue) {
    UiSlider* slider = nullptr;
    Build([&](SceneNode& root) {
        SceneNode& node = root.CreateChild("Slider");
        Centered(node, {0, 0}, {600, 60});
        slider = &node.AddComponent<UiSlider>();
        slider->onValueChanged.Add(*probe, &Probe::Value);
    });
    slider->SetMinValue(-5);  // value 0 is still inside: no change
    slider->SetMaxValue(5);
    slider->SetValue(2.5f);
    slider->SetValue(2.5f);  // unchanged
    slider->SetValue(9);     // clamped to the maximum
    slider->SetMaxValue(3);  // the limit pulls the value with it
    slider->SetValueWithoutNotify(-1.25f);
    EXPECT_FLOAT_EQ(slider->value(), -1.25f);
    slider->SetWholeNumbers(true);  // -1.25 rounds to -1
    // The repeated 2.5 and the set without notify leave no entry; 9 shows up as the clamped 5.
    EXPECT_EQ(probe->values, (std::vector<float>{2.5f, 5, 3, -1}));

    // Pressing at a quarter of the track and dragging to its right end. At 720 x 1280 the
    // 600-unit track spans 400 px, centred.
    probe->values.clear();
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    // Raising the minimum to 0 has just pulled the value up from -1. This second clear drops that
    // notification.
    probe->values.clear();
    // The track runs from x = 160 to 560, so 100 px in is 100 / 400 = 0.25.
    Press({160 + 100, 640});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // x = 700 is beyond the track's end at 560, so the value stops at the maximum. The drag also
    // goes on although the pointer has left the slider.
    world.PointerMove({700, 660});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Release({700, 660});
    EXPECT_EQ(probe->values, (std::vector<float>{0.25f, 1}));

    slider->interactable = false;
    // The left end would set the value to 0 if the slider still reacted.
    Tap({160, 640});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

// ---- input fields

TEST_F(UiTest, AnInputFieldTakesTypedTextOnceTapped) {
    UiInputField* field = nullptr;
    Build([&](SceneNode& root) {
        SceneNode& node = root.CreateChild("Level");
        Centered(node, {0, 0}, {500, 120});
        field = &node.AddComponent<UiInputField>();
        field->contentType = InputContent::IntegerNumber;
        field->characterLimit = 4;
        field->onValueChanged.Add(*probe, &Probe::Changed);
        field->onEndEdit.Add(*probe, &Probe::Ended);
    });
    Input::TypeText("7");
    Frame();  // not focused: nothing typed
    EXPECT_EQ(field->text(), "");

    Tap({360, 640});
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(UiInput::focusedField(), field);
    Input::TypeText("-1a2-");  // a minus only in front, no letters
    Frame();
    EXPECT_EQ(field->text(), "-12");
    // "-12" has room for one more character, so only the 3 is taken.
    Input::TypeText("345");  // the limit of four characters
    Frame();
    EXPECT_EQ(field->text(), "-123");
    Input::PressKey(Key::Backspace);
    Frame();
    Input::ReleaseKey(Key::Backspace);
    EXPECT_EQ(field->text(), "-12");
    Input::PressKey(Key::Return);
    Frame();
    Input::ReleaseKey(Key::Return);
    EXPECT_FALSE(field->focused());
    // The five characters typed in one frame give a single "-12" entry: changes are reported per
    // frame of typing, not per character.
    EXPECT_EQ(probe->changed, (std::vector<std::string>{"-12", "-123", "-12"}));
    EXPECT_EQ(probe->ended, (std::vector<std::string>{"-12"}));

    // A press elsewhere ends the edit too.
    Tap({360, 640});
    Input::TypeText("9");
    Frame();
    // The field covers y from 600 to 680, so this press misses it. The 9 had been added to the
    // kept "-12".
    Tap({360, 100});
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(probe->ended, (std::vector<std::string>{"-12", "-129"}));
}

TEST_F(UiTest, InputFieldTextIsCutAndErasedByWholeCharacters) {
    UiInputField* field = nullptr;
    Build([&](SceneNode& root) {
        field = &root.CreateChild("Name").AddComponent<UiInputField>();
        field->characterLimit = 3;
        field->onValueChanged.Add(*probe, &Probe::Changed);
    });
    // The é takes two bytes but counts as one character, so a limit of 3 keeps four bytes. Each
    // Backspace then removes one whole character, never half of the é.
    field->SetText("h\xC3\xA9llo");  // "héllo"
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "h");
    field->SetTextWithoutNotify("ab");
    // The silent change to "ab" is not in the list.
    EXPECT_EQ(probe->changed, (std::vector<std::string>{"h\xC3\xA9l", "h\xC3\xA9", "h"}));
}

}  // namespace
