/*
 * Feeds input scripts as text to ParseInputScript and plays one through InputScriptPlayer. A
 * refused script gives an empty result and an error text, and the first two tests compare that
 * text and the parsed commands with tables of cases. The last test steps a player through chosen
 * times and reads the outcome from the static Input state. Its times must rise, because each check
 * builds on what earlier ones pressed or released.
 */
#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "tests/support/test_world.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(InputScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"0 tap 1", "line 1: missing the point"},
        {"# c\n\n1 jump", "line 3: unknown command 'jump'"},
        {"x tap 1 2", "line 1: expected a number for the time, got 'x'"},
        {"2 tap 1 2\n1 tap 1 2", "line 2: commands must come in time order"},
        {"0 stroke 0 0 10 10 0", "line 1: the duration must be above 0"},
        {"0 key banana", "line 1: unknown key 'banana'"},
        {"0 tap 1 2 3", "line 1: unexpected '3'"},
        {"0 screenshot", "line 1: missing file"},
        {"nan tap 1 2", "line 1: expected a finite number for the time, got 'nan'"},
        {"0 tap 1 2\n1 tap inf 2", "line 2: expected a finite number for the point, got 'inf'"},
        {"0 stroke 0 0 1 1 -nan", "line 1: expected a finite number for the duration, got '-nan'"},
        {"0 stroke 0 0 1 infinity 1",
         "line 1: expected a finite number for the end point, got 'infinity'"},
        {"86400.1 tap 1 1", "line 1: the time must be at most 86400 seconds"},
        {"86000 stroke 0 0 1 1 401", "line 1: the stroke must end by 86400 seconds"},
        // Bytes that are no printable text are shown by their value, and a long word cut short.
        {"0 \x01\xff\x1b[2J", "line 1: unknown command '\\x01\\xff\\x1b[2J'"},
        {"0 key " + std::string(50, 'q'), "line 1: unknown key '" + std::string(40, 'q') + "...'"},
        // A number is the whole word, followed by nothing else.
        {"0 tap 1 2a", "line 1: expected a number for the point, got '2a'"},
        {"+1 tap 1 2", "line 1: expected a number for the time, got '+1'"},
        {"1e tap 1 2", "line 1: expected a number for the time, got '1e'"},
        {"0x10 tap 1 2", "line 1: expected a number for the time, got '0x10'"},
        {"0 tap 1,5 2", "line 1: expected a number for the point, got '1,5'"},
        {"-1 tap 1 2", "line 1: the time must not be negative"},
        {"0 tap -.5 2", "line 1: the point must not be negative"},
        {"0 screenshot a.png\tb", "line 1: unexpected 'b'"},
        // Lines end at LF only, so line numbers count CRLF lines once; a lone vertical tab or
        // form feed is no blank line.
        {"0 tap 1 2\r\n\r\n0 tap x 1\r\n", "line 3: expected a number for the point, got 'x'"},
        {"0 tap 1 2\n\v\n", "line 2: missing the time"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(InputScriptTest, ReadsExponentsBareDotsAndAnySpaceBetweenWords) {
    struct Case {
        std::string text;
        float time;
        Vec2 point;
    };
    // Tabs, vertical tabs, form feeds and lone carriage returns all separate words, so "
    // \t2\vtap\f3\r4\r" reads as "2 tap 3 4". The point "2E-1 -0" gives {0.2, 0}: minus zero is
    // not refused as negative.
    const Case cases[] = {
        {"1 tap 1. .5", 1, {1, 0.5f}},
        {"1e1 tap 2E-1 -0", 10, {0.2f, 0}},
        {" \t2\vtap\f3\r4\r", 2, {3, 4}},
        {"# note\r\n\t\r\n0.25  tap\t\t1e+1   7 \r\n", 0.25f, {10, 7}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = ParseInputScript(c.text, error);
        // Stops the test here on failure, since the lines below dereference the script.
        ASSERT_TRUE(script) << c.text << ": " << error;
        ASSERT_EQ(script->commands.size(), 1u) << c.text;
        EXPECT_EQ(script->commands[0].time, c.time) << c.text;
        EXPECT_EQ(script->commands[0].from, c.point) << c.text;
    }
}

TEST(InputScriptTest, PlaysTapsStrokesKeysAndScreenshotsAtTheirTimes) {
    TestWorld world;
    std::string error;
    auto script = ParseInputScript(
        "0.1 tap 10 20\n0.2 stroke 0 100 100 100 0.1\n0.4 key escape\n0.4 screenshot a.png\n",
        error);
    ASSERT_TRUE(script) << error;
    InputScriptPlayer player(*script);
    std::vector<std::string> shots;
    // One call stands for one frame: EndFrame closes the previous frame's input before Apply feeds
    // in what is due by `t`. The 1000 is the screen height used to flip y, so a script y of 20
    // becomes 980.
    auto apply = [&](float t) {
        Input::EndFrame();
        player.Apply(t, 1000, [&](const std::string& f) { shots.push_back(f); });
    };

    apply(0.05f);
    EXPECT_FALSE(Input::GetMouseButton(0));
    apply(0.1f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 980}));  // top-left origin turned bottom-left
    apply(0.12f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    apply(0.2f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    apply(0.25f);
    // Halfway through the stroke, (0.25 - 0.2) / 0.1 = 0.5, so x is half of 100. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(Input::mousePosition().x, 50, 1e-3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    apply(0.3f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 900}));
    // The stroke is over, but the key and the screenshot at 0.4 are still to come.
    EXPECT_FALSE(player.finished(0.3f));

    apply(0.4f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
    apply(0.42f);
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(player.finished(0.42f));
}

}  // namespace
