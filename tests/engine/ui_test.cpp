/*
 * Tests canvas layout, button presses, pointer ownership, font loading and the building of draw
 * lists. Most tests build a small tree under the fixture's canvas, feed pointer events in window
 * pixels and read the results from the probe, the controls or the log. Rects are set in canvas
 * units and checked in pixels, so the scale between the two, 2/3 at 720 x 1280, runs through most
 * expected numbers. The text tests add their own fixture, which needs an installed font and skips
 * without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/screen.hpp"
#include "engine/io/files.hpp"
#include "engine/object/errors.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_input.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/engine/ui_world.hpp"

using namespace engine;
using ui_world::ExpectRect;
using ui_world::Probe;
using ui_world::UiTest;

namespace {

// ---- layout

struct LayoutCase {
    int width, height;
    float scale;  // window pixels per canvas unit expected for this window
};

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayoutTest, AnchoredRectsFollowTheWindow) {
    const LayoutCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    SceneNode *corner = nullptr, *topRight = nullptr, *inset = nullptr, *child = nullptr;
    Build([&](SceneNode& root) {
        corner = &root.CreateChild("Corner");
        UiRect& a = corner->AddComponent<UiRect>();
        // With anchors and pivot all at the bottom-left, anchoredPosition is the rect's lower
        // corner: (30, 60) plus (300, 150) puts the upper corner at (330, 210).
        a.anchorMin = a.anchorMax = a.pivot = {0, 0};
        a.anchoredPosition = {30, 60};
        a.sizeDelta = {300, 150};

        topRight = &root.CreateChild("TopRight");
        UiRect& b = topRight->AddComponent<UiRect>();
        // The mirror image at the top-right: negative offsets point into the window, so this
        // corner must follow the window's width and height.
        b.anchorMin = b.anchorMax = b.pivot = {1, 1};
        b.anchoredPosition = {-30, -60};
        b.sizeDelta = {300, 150};

        inset = &root.CreateChild("Inset");
        UiRect& d = inset->AddComponent<UiRect>();
        d.Stretch();
        // On a stretched rect sizeDelta is added to the parent's size. -100 and -200 therefore
        // take 50 units off the left and right and 100 off the top and bottom.
        d.sizeDelta = {-100, -200};

        child = &inset->CreateChild("Child");
        Centered(*child, {40, -20}, {100, 50});
    });
    const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    const Canvas& layoutCanvas = *UiLayout::CanvasOf(*child);
    // The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 that is the
    // smaller of 1.78 and 0.5625.
    EXPECT_NEAR(layoutCanvas.scaleFactor(), s, 1e-5f);
    EXPECT_GE(layoutCanvas.size().x, 1080 - 1e-2f);  // the whole reference area is shown
    EXPECT_GE(layoutCanvas.size().y, 1920 - 1e-2f);
    ExpectRect(UiLayout::ScreenRectOf(*corner), {30 * s, 60 * s}, {330 * s, 210 * s});
    ExpectRect(UiLayout::ScreenRectOf(*topRight), {w - 330 * s, h - 210 * s},
               {w - 30 * s, h - 60 * s});
    ExpectRect(UiLayout::ScreenRectOf(*inset), {50 * s, 100 * s}, {w - 50 * s, h - 100 * s});
    // The inset is symmetric, so its centre is the window's centre, and the child is offset from
    // there by (40, -20) units.
    const Vec2 mid{w / 2 + 40 * s, h / 2 - 20 * s};
    ExpectRect(UiLayout::ScreenRectOf(*child), mid - Vec2{50 * s, 25 * s},
               mid + Vec2{50 * s, 25 * s});
}

// The tighter of width and height sets the scale, so the whole 1080 x 1920 area stays visible.
INSTANTIATE_TEST_SUITE_P(Windows, UiLayoutTest,
                         ::testing::Values(LayoutCase{720, 1280, 2.0f / 3.0f},
                                           LayoutCase{1080, 2400, 1.0f},
                                           LayoutCase{1920, 1080, 0.5625f}));

TEST_F(UiTest, ScaleGrowsARectAboutItsPivotAndScreenPointsRoundTrip) {
    Screen::SetSize(720, 1280);
    SceneNode *panel = nullptr, *finger = nullptr;
    Build([&](SceneNode& root) {
        panel = &root.CreateChild("Panel");
        UiRect& rect = Centered(*panel, {0, 0}, {300, 300});
        // The anchors stay at the parent's centre and only the pivot moves, so the panel extends
        // up and to the right from the window's centre.
        rect.pivot = {0, 0};
        finger = &panel->CreateChild("Finger");
        Centered(*finger, {0, 0}, {60, 60});
    });
    // 300 units x 2 x 2/3 pixel gives the 400 px side expected below.
    panel->localScale = {2, 2, 1};
    // Pivot at the bottom-left, which stays at the window's centre.
    ExpectRect(UiLayout::ScreenRectOf(*panel), {360, 640}, {360 + 400, 640 + 400});

    UiRect& fingerRect = *finger->GetComponent<UiRect>();
    // The finger's parent is scaled by 2 and its pivot is off-centre, so the conversion from
    // pixels has to undo both to land on (100, 200).
    UiLayout::SetScreenPosition(fingerRect, {100, 200});
    EXPECT_NEAR(UiLayout::ScreenRectOf(*finger).center().x, 100, 1e-3f);
    EXPECT_NEAR(UiLayout::ScreenRectOf(*finger).center().y, 200, 1e-3f);
    EXPECT_NEAR(UiLayout::ScreenPosition(fingerRect).x, 100, 1e-3f);

    const Canvas& c = *canvas->GetComponent<Canvas>();
    // The window's top-right corner is 720 / (2/3) = 1080 and 1280 / (2/3) = 1920 in canvas units.
    EXPECT_NEAR(c.ScreenToCanvas({720, 1280}).x, 1080, 1e-3f);
    EXPECT_NEAR(c.ScreenToCanvas({720, 1280}).y, 1920, 1e-3f);
    EXPECT_NEAR(c.CanvasToScreen(c.ScreenToCanvas({123, 456})).y, 456, 1e-3f);
}

// ---- buttons

TEST_F(UiTest, PressAndReleaseOnAButtonClicksOnceWithAPressedLookWhileHeld) {
    UiButton* button = nullptr;
    Build([&](SceneNode& root) { button = &AddButton(root, "Jump", {0, 0}, {300, 200}); });
    const Vec2 centre{360, 640};

    // Press runs a frame itself, so the pressed state can be read straight away.
    Press(centre);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->tint(), button->pressedTint);
    EXPECT_EQ(probe->clicks, 0);
    Frame();  // held: no click yet
    EXPECT_EQ(probe->clicks, 0);
    Release(centre);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_FALSE(button->pressed());
    // A further frame after the release must not count the same click again.
    Frame();
    EXPECT_EQ(probe->clicks, 1);

    // Down and up within one frame is a click as well.
    world.PointerDown(centre);
    world.PointerUp(centre);
    Frame();
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(UiTest, APressThatDoesNotBothBeginAndEndOnTheButtonDoesNothing) {
    UiButton* button = nullptr;
    Build([&](SceneNode& root) { button = &AddButton(root, "Jump", {0, 0}, {300, 200}); });
    // The button covers x 260 to 460 and about y 573 to 707 in pixels, so y = 100 is well outside
    // it.
    const Vec2 on{360, 640}, off{360, 100};

    Press(on);
    world.PointerMove(off);
    Frame();
    EXPECT_FALSE(button->pressed());  // dragged off: the pressed look goes
    Release(off);
    EXPECT_EQ(probe->clicks, 0);

    // The reverse case: a press that begins outside does not become the button's when it is
    // dragged onto it.
    Press(off);
    world.PointerMove(on);
    Frame();
    EXPECT_FALSE(button->pressed());
    Release(on);
    EXPECT_EQ(probe->clicks, 0);
}

TEST_F(UiTest, InactiveAndNonInteractableButtonsIgnoreThePointer) {
    UiButton* button = nullptr;
    Build([&](SceneNode& root) { button = &AddButton(root, "Jump", {0, 0}, {300, 200}); });
    const Vec2 centre{360, 640};

    button->node().SetActive(false);
    Tap(centre);
    EXPECT_EQ(probe->clicks, 0);

    button->node().SetActive(true);
    button->interactable = false;
    Tap(centre);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_EQ(button->tint(), button->disabledTint);

    // Hidden while held: the press is dropped and its release clicks nothing.
    button->interactable = true;
    Press(centre);
    button->node().SetActive(false);
    Frame();
    // The button is visible again before the release, so only the dropped press keeps this release
    // from clicking.
    button->node().SetActive(true);
    Release(centre);
    EXPECT_EQ(probe->clicks, 0);
    EXPECT_FALSE(button->pressed());
}

TEST_F(UiTest, SmallButtonsAreTouchedAcrossAtLeast48Points) {
    Screen::SetSize(720, 1280);  // 2/3 pixel per canvas unit
    Build([&](SceneNode& root) { AddButton(root, "Tiny", {0, 0}, {40, 40}); });
    // A target of 144 units is 96 px across at this scale, so it reaches 48 px to each side.
    const float halfTarget = kMinTouchTarget / 2 * (2.0f / 3.0f);  // 48 px from the centre
    EXPECT_FLOAT_EQ(halfTarget, 48);

    // 46 px from the centre is far beyond the drawn half-width of about 13 px. The tap at 50 px
    // further down misses the target as well.
    Tap({360 + halfTarget - 2, 640});  // outside the drawn 40 units, inside the target
    EXPECT_EQ(probe->clicks, 1);
    Tap({360, 640 - halfTarget + 2});
    EXPECT_EQ(probe->clicks, 2);
    Tap({360 + halfTarget + 2, 640});
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(UiTest, TheTopMostTargetTakesThePress) {
    UiButton *below = nullptr, *above = nullptr;
    UiImage* cover = nullptr;
    Probe* aboveProbe = nullptr;
    Build([&](SceneNode& root) {
        below = &AddButton(root, "Below", {0, 0}, {400, 400});
        above = &AddButton(root, "Above", {100, 0}, {400, 400});
        // AddButton binds the shared probe. That binding is replaced by a probe of its own, so
        // that clicks on the two buttons can be told apart.
        above->onClick.Clear();
        aboveProbe = &above->node().AddComponent<Probe>();
        above->onClick.Add(*aboveProbe, &Probe::Click);
        SceneNode& coverNode = root.CreateChild("Cover");
        Centered(coverNode, {-300, 0}, {300, 400});
        cover = &coverNode.AddComponent<UiImage>();
    });

    // x = 400 lies in the lower button (227 to 493) and the upper one (293 to 560), and outside
    // the cover, which ends at 260.
    Tap({360 + 40, 640});  // both buttons: the later sibling draws on top
    EXPECT_EQ(aboveProbe->clicks, 1);
    EXPECT_EQ(probe->clicks, 0);

    // x = 240 lies in the cover (60 to 260) and the lower button, but left of the upper one. The
    // image has no click of its own, yet it blocks the press.
    const Vec2 covered{360 - 120, 640};  // under the cover's left part and the lower button
    Tap(covered);
    EXPECT_EQ(probe->clicks, 0);
    // Without raycastTarget the image no longer takes part in the hit test, and the same tap
    // reaches the button.
    cover->raycastTarget = false;
    Tap(covered);
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(UiTest, APressOnTheUiIsKnownFromItsFirstFrameThroughItsRelease) {
    Build([&](SceneNode& root) {
        AddButton(root, "Jump", {0, 0}, {300, 200});
        // A label child: presses on it go to the button below it in the tree.
        SceneNode& label = root.GetChild(0).CreateChild("Label");
        label.AddComponent<UiImage>();
    });
    const Vec2 on{360, 640}, off{100, 100};

    Press(on);
    EXPECT_TRUE(UiInput::PointerOverUi());
    // A press that began on the UI stays with the UI while it is dragged off, so game code does
    // not react to the end of that drag.
    world.PointerMove(off);
    Frame();
    EXPECT_TRUE(UiInput::PointerOverUi());
    Release(off);
    EXPECT_TRUE(UiInput::PointerOverUi());  // the release frame still belongs to the UI
    Frame();
    EXPECT_FALSE(UiInput::PointerOverUi());

    // A press that begins on empty space does not belong to the UI.
    Press(off);
    EXPECT_FALSE(UiInput::PointerOverUi());
    Release(off);
    Tap(on);
    EXPECT_EQ(probe->clicks, 1);
    // One entry per release, noted by the probe's OnFrame in the frame of that release: the drag
    // off the button, the press on empty space, the tap.
    EXPECT_EQ(probe->releasesOverUi, (std::vector<bool>{true, false, true}));
}

TEST_F(UiTest, AnErrorInABoundOperationIsLoggedAndInputGoesOn) {
    struct Throws : SceneComponent {
        void Fail() { throw NullReferenceError("jump failed"); }
    };
    Build([&](SceneNode& root) {
        UiButton& button = AddButton(root, "Jump", {0, 0}, {300, 200});
        // Removes the probe's binding so that the throwing one comes first. The probe is added
        // back behind it and shows whether the rest of the click ran.
        button.onClick.Clear();
        Throws& t = button.node().AddComponent<Throws>();
        button.onClick.Add(t, &Throws::Fail);
        button.onClick.Add(*probe, &Probe::Click);
    });
    Tap({360, 640});
    EXPECT_TRUE(world.Logged("jump failed", LogLevel::Error));
    EXPECT_EQ(probe->clicks, 0);
    // The error must not leave the button held, or the next tap would start from a stale press.
    EXPECT_FALSE(UiInput::pressedControl());
    // The rest of that click's bindings are skipped, the next click goes through again.
    Tap({360, 640});
    // Two lines in total, one from each tap.
    EXPECT_EQ(world.CountLogged("jump failed"), 2);
}

// ---- text and drawing

TEST_F(UiTest, AMissingOrBrokenFontFileIsRefusedWithOneLine) {
    EXPECT_FALSE(Font::Load(world.dataDir() + "/missing.ttf"));
    const std::string junk = world.dataDir() + "/junk.ttf";
    ASSERT_TRUE(Files::WriteText(junk, "not a font at all"));
    EXPECT_FALSE(Font::Load(junk));
    EXPECT_EQ(world.CountLogged("Font: cannot load"), 2);
    EXPECT_TRUE(world.Logged("missing.ttf", LogLevel::Error));
    // Counts the whole log: one line for each failed load and nothing besides.
    EXPECT_EQ(world.log().size(), 2u);
}

class UiTextTest : public UiTest {
protected:
    void SetUp() override {
        // The base fixture resets the screen size, so it has to run here too.
        UiTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests below
        // can use font without a null check.
        if (!Files::Exists(UiSystem::kDefaultFontFile)) GTEST_SKIP() << "no UI font installed";
        ASSERT_TRUE(UiSystem::LoadFont());
        font = UiSystem::font();
    }
    const Font* font = nullptr;
};

TEST_F(UiTextTest, TheFontBakesAnAtlasAndMeasuresText) {
    const UiFontAtlas& atlas = *UiSystem::fontAtlas();
    ASSERT_GT(atlas.width * atlas.height, 0);
    EXPECT_TRUE(std::any_of(atlas.alpha.begin(), atlas.alpha.end(), [](auto a) { return a > 0; }));
    EXPECT_GT(atlas.version, 0u);

    const std::string text = "Level :12 tap to play";
    float last = 0;
    // Each longer prefix must be wider than the one before. This covers the spaces too, which draw
    // nothing but still need a width.
    for (std::size_t n = 1; n <= text.size(); ++n) {
        float w = font->MeasureWidth(text.substr(0, n), 48);
        EXPECT_GT(w, last) << "at " << n;
        last = w;
    }
    // Doubling the font size doubles the width.
    EXPECT_NEAR(font->MeasureWidth(text, 96), 2 * font->MeasureWidth(text, 48), 1e-3f);

    Vec2 block = MeasureText(*font, "one\ntwo", 40);
    EXPECT_NEAR(block.y, 2 * font->LineHeight(40), 1e-3f);
    // The limit is exactly the width of one phrase, so a line that just fits must not be broken.
    // The space at each break is dropped, which leaves "tap to play" twice and then "tap".
    const float maxWidth = font->MeasureWidth("tap to play", 40);
    std::vector<TextLine> lines;
    BreakLines(*font, "tap to play tap to play tap", 40, maxWidth, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "tap to play");
    EXPECT_EQ(lines[2].text, "tap");
}

TEST_F(UiTextTest, BuildDrawsImagesThenTextInTreeOrderAndSkipsInactiveNodes) {
    Screen::SetSize(720, 1280);
    UiButton* button = nullptr;
    SceneNode* hidden = nullptr;
    Build([&](SceneNode& root) {
        button = &AddButton(root, "Play", {0, 0}, {600, 300});
        button->node().GetComponent<UiImage>()->color = {1, 0.5f, 0, 1};
        button->node().GetComponent<UiImage>()->cornerRadius = 30;
        SceneNode& label = button->node().CreateChild("Label");
        UiText& text = label.AddComponent<UiText>();
        text.text = "Play";
        text.alignment = TextAlign::Left;
        hidden = &root.CreateChild("Hidden");
        hidden->AddComponent<UiImage>();
    });
    hidden->SetActive(false);
    UiDrawList list;
    UiSystem::Build(list);
    // "Play" has no spaces, so it adds four quads. The hidden image would have been a sixth.
    ASSERT_EQ(list.quads.size(), 5u);  // the button's image and four glyphs
    const UiQuad& image = list.quads[0];
    EXPECT_EQ(image.texture, 0u);
    EXPECT_FLOAT_EQ(image.cornerRadius, 20);  // 30 units at 2/3 px per unit
    // 600 x 300 units are 400 x 200 px around (360, 640).
    ExpectRect({image.min, image.max}, {160, 540}, {560, 740});
    for (std::size_t i = 1; i < list.quads.size(); ++i) {
        EXPECT_EQ(list.quads[i].texture, kFontAtlasTexture);
        EXPECT_GE(list.quads[i].min.x, 160);  // left-aligned inside the button
        EXPECT_LT(list.quads[i].min.x, list.quads[i].max.x);
    }
    // Glyphs follow the order of the text from left to right.
    EXPECT_LT(list.quads[1].min.x, list.quads[2].min.x);

    Press({360, 640});
    // Builds into the same list again; quads[0] is read as the button's image in its held state.
    UiSystem::Build(list);
    // The pressed tint multiplies the image's own colour, whose green is 0.5.
    EXPECT_FLOAT_EQ(list.quads[0].color.g, 0.5f * button->pressedTint.g);
}

}  // namespace
