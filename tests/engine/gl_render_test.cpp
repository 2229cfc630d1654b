/*
 * Renders small scenes on an offscreen GL context and compares single pixels with colours worked
 * out on the CPU. A test loads a scene into its TestWorld, steps it so that the scene is up to
 * date, and then captures the window's frame or asks Graphics for a picture of a given size. The
 * GL context and the renderer are shared by the suite, while the world, the screen size and the UI
 * source are set up anew for each test. UI content reaches the renderer through a callback that
 * hands it a draw list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/device/screen.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/guides.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "tests/support/test_world.hpp"

namespace {

using engine::Image;
using engine::Material;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::Pixel;
using engine::Rgba;
using engine::Vec3;

// One sixth of the 1080 x 1920 canvas reference used further down, so a 270 x 480 box comes out at
// exactly 45 x 80 pixels.
constexpr int kWidth = 180, kHeight = 320;

// Colour channels within `tolerance` of each other; alpha is not compared.
bool Close(Pixel a, Pixel b, int tolerance) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 2) {
    if (Close(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") is not near (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

// The lighting model: hemisphere ambient plus one directional light, no fog.
Rgba Lit(Rgba albedo, Vec3 normal) {
    // Reads the current settings, so it must be called while the scene under test is loaded. Alpha
    // is always 1.
    const engine::RenderSettings& settings = engine::RenderSettings::Current();
    // The normal's y is the blend weight: 1 gives the sky colour, -1 the ground colour, and 0, as
    // for a face turned straight to the camera, the equator colour alone.
    Rgba ambient =
        normal.y >= 0
            ? Rgba::Lerp(settings.ambientEquatorColor, settings.ambientSkyColor, normal.y)
            : Rgba::Lerp(settings.ambientEquatorColor, settings.ambientGroundColor, -normal.y);
    // lightDirection points away from the light, so it is negated to point toward it. Faces turned
    // away give a negative product, which is cut to 0 and leaves them the ambient light only.
    float diffuse = std::max(0.0f, Vec3::Dot(normal, (-settings.lightDirection).Normalized()));
    Rgba light = ambient + settings.lightColor * diffuse;
    return {albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, 1};
}

// Pixel (x, y) counted from the bottom-left, as the UI and the screen count.
Pixel AtFromBottom(const Image& image, int x, int y) {
    // Image rows count from the top: in a picture 320 high, y = 0 from the bottom is row 319.
    return image.At(x, image.height - 1 - y);
}

class GlRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(gl_.Open("render test", kWidth, kHeight, error)) << error;
        // Not reached when Open fails. renderer_ then stays null, and the assertion in SetUp stops
        // each test before its body.
        renderer_ = gl_.renderer();
    }
    static void TearDownTestSuite() {
        renderer_ = nullptr;
        gl_.Close();
    }
    void SetUp() override {
        ASSERT_TRUE(renderer_);
        engine::Graphics::SetDevice(renderer_);
        engine::Screen::SetSize(kWidth, kHeight);
        renderer_->SetUiSource({});
    }
    void TearDown() override {
        // A test's UI source points at draw lists that are locals of the test body, so it must not
        // be left for a later frame to call.
        if (renderer_) renderer_->SetUiSource({});
    }

    // A camera at the origin looking along +z, clearing to `background`.
    static engine::Camera& AddCamera(engine::Scene& s, Rgba background) {
        engine::SceneNode& n = s.CreateNode("Main Camera");
        n.tag = "MainCamera";
        auto& camera = n.AddComponent<engine::Camera>();
        camera.backgroundColor = background;
        return camera;
    }
    static engine::SceneNode& AddBox(engine::Scene& s, Vec3 at, float size, Material& m) {
        engine::SceneNode& n = s.CreateNode("box");
        n.localPosition = at;
        n.localScale = {size, size, size};
        n.AddComponent<MeshRenderer>(MeshKind::Box, &m);
        return n;
    }
    // A failed capture is recorded, but the test goes on with an empty Image, so callers that
    // index pixels after a doubtful capture should check the size first.
    Image Capture() {
        auto image = engine::Graphics::CaptureFrame();
        EXPECT_TRUE(image);
        return image ? *image : Image();
    }

    testing_support::TestWorld world_;
    static inline testing_support::OffscreenGl gl_;
    static inline engine::gl::GlRenderer* renderer_ = nullptr;
};

TEST_F(GlRenderTest, ALitBoxShowsOnTheClearColour) {
    const Rgba background{0.16f, 0.22f, 0.34f, 1};
    const Rgba boxColor{0.85f, 0.45f, 0.25f, 1};
    Material& material = engine::Assets::Create<Material>("Box", boxColor);
    world_.Load("lit box", [&](engine::Scene& s) {
        // Lit knows no fog, so the expected colour holds only with fog switched off.
        engine::RenderSettings::Current().fog = false;
        AddCamera(s, background);
        AddBox(s, {0, 0, 4}, 1.5f, material).SetLocalEulerAngles({20, 30, 0});
    });
    world_.Step();
    Image image = Capture();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // A box 1.5 wide at distance 4 stays clear of the corners, which must therefore show the bare
    // clear colour.
    for (auto [x, y] :
         {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(image.At(x, y), Pixel::From(background), 1))
            << "corner " << x << ", " << y;

    // The middle of the frame is the box's face toward the camera.
    MeshRenderer* box = world_.scene().FindFirstOfType<MeshRenderer>();
    ASSERT_TRUE(box);
    // The camera looks along +z, so the face it sees has the normal Back before rotation; turning
    // that by the node's rotation gives the normal to light.
    Vec3 normal = box->node().rotation() * Vec3::Back();
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), Pixel::From(Lit(boxColor, normal))));
}

TEST_F(GlRenderTest, FogHidesFarThingsAndTransparentThingsBlend) {
    Material& white = engine::Assets::Create<Material>("White", Rgba{1, 1, 1, 1});
    Material& glass = engine::Assets::Create<Material>("Glass", Rgba{1, 0, 0, 0.5f});
    world_.Load("Fog", [&](engine::Scene& s) {
        engine::RenderSettings& settings = engine::RenderSettings::Current();
        settings.fog = true;
        settings.fogColor = {0.2f, 0.8f, 0.4f, 1};
        // The far box's front face is at depth 60 - 6 = 54, beyond 40, and shows pure fog colour.
        // The near one's is at 8 - 1 = 7, before 20, and takes no fog at all.
        settings.fogStartDistance = 20;
        settings.fogEndDistance = 40;
        AddCamera(s, Rgba::Black());
        AddBox(s, {-6, 0, 60}, 12, white);  // left, beyond the fog's end
        AddBox(s, {1.5f, 0, 8}, 2, white);  // right, before its start
        AddBox(s, {1.5f, 0, 5}, 0.5f, glass);
    });
    world_.Step();
    Image image = Capture();
    EXPECT_TRUE(Near(AtFromBottom(image, kWidth / 4, kHeight / 2),
                     Pixel::From(engine::RenderSettings::Current().fogColor)));

    // The near box's middle, seen through the half-transparent red one.
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // The glass box lies off the view's axis, so the camera works out its pixel. Screen points
    // count from the bottom, hence AtFromBottom.
    Vec3 through = camera->WorldToScreenPoint({1.5f, 0, 5});
    Rgba behind = Lit(Rgba::White(), Vec3::Back());
    Rgba front = Lit(Rgba{1, 0, 0, 1}, Vec3::Back());
    // With an alpha of 0.5 the pixel lies halfway between the lit red and the lit white behind it.
    // The tolerance is one higher than usual because two rounded colours are blended.
    EXPECT_TRUE(Near(AtFromBottom(image, static_cast<int>(through.x), static_cast<int>(through.y)),
                     Pixel::From(Rgba::Lerp(behind, front, 0.5f)), 3));

    // The same pixel now shows lit white, which proves that a box stood there and the fog colour
    // was not merely the background. No Step lies between, so the new setting must take effect on
    // the next capture alone.
    engine::RenderSettings::Current().fog = false;
    image = Capture();
    EXPECT_TRUE(Near(AtFromBottom(image, kWidth / 4, kHeight / 2),
                     Pixel::From(Lit(Rgba::White(), Vec3::Back()))));
}

TEST_F(GlRenderTest, CameraPicturesKeepTheBackgroundAlphaOnlyWhenAsked) {
    world_.Load("Alpha", [&](engine::Scene& s) { AddCamera(s, Rgba{0, 0, 1, 0}); });
    world_.Step();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto withAlpha = engine::Graphics::RenderCamera(*camera, 64, 32, true);
    auto opaque = engine::Graphics::RenderCamera(*camera, 64, 32, false);
    ASSERT_TRUE(withAlpha && opaque);
    EXPECT_EQ(withAlpha->width, 64);
    EXPECT_EQ(withAlpha->height, 32);
    // The background's alpha is 0: it survives when asked for and is otherwise replaced by 255,
    // with the colour itself unchanged.
    EXPECT_EQ(withAlpha->At(5, 5), (Pixel{0, 0, 255, 0}));
    EXPECT_EQ(opaque->At(5, 5), (Pixel{0, 0, 255, 255}));
    // A side of 0 is refused with no picture and a warning that quotes the size.
    EXPECT_FALSE(engine::Graphics::RenderCamera(*camera, 0, 32, false));
    EXPECT_TRUE(world_.Logged("cannot render a 0x32 picture", engine::LogLevel::Warning));
}

TEST_F(GlRenderTest, ParticlesAndSpritesDrawInTheirColours) {
    // Filled in while the scene loads and used afterwards to start the effect; the scene owns the
    // component.
    engine::ParticleEffect* effect = nullptr;
    world_.Load("Effects", [&](engine::Scene& s) {
        AddCamera(s, Rgba::Black());
        engine::SceneNode& burst = s.CreateNode("burst");
        burst.localPosition = {0, -1, 6};
        effect = &burst.AddComponent<engine::ParticleEffect>();
        effect->shape = engine::ParticleEffect::Shape::Heart;
        effect->palette = {Rgba{1, 0, 0, 1}};
        effect->size = 0.6f;
        engine::SceneNode& sprite = s.CreateNode("sprite");
        sprite.localPosition = {0, 0, 4};
        auto& sr = sprite.AddComponent<engine::SpriteRenderer>();
        sr.color = {0, 1, 0, 1};
        sr.size = {0.2f, 0.2f};
    });
    world_.Step();
    // The wide tolerance of 40 also counts pixels whose colour is slightly mixed, such as those at
    // a particle's edge.
    auto count = [](const Image& image, Pixel colour) {
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                n += Close(image.At(x, y), colour, 40) ? 1 : 0;
        return n;
    };
    Image before = Capture();
    EXPECT_TRUE(Near(AtFromBottom(before, kWidth / 2, kHeight / 2), Pixel{0, 255, 0, 255}));
    // An effect that has not been played must draw nothing, so any red found later comes from
    // Play.
    EXPECT_EQ(count(before, Pixel{255, 0, 0, 255}), 0);

    effect->Play();
    world_.Step(10);
    Image during = Capture();
    // Only a floor is checked, as the exact number of red pixels depends on where the particles
    // are after ten steps.
    EXPECT_GT(count(during, Pixel{255, 0, 0, 255}), 20);
}

TEST_F(GlRenderTest, UiQuadsDrawOverTheSceneWithRoundedCornersAndAtlasGlyphs) {
    world_.Load("Ui", [&](engine::Scene& s) { AddCamera(s, Rgba::Black()); });
    engine::UiDrawList list;
    engine::UiFontAtlas atlas;
    // A 2 x 2 atlas: only its top-left texel is opaque.
    atlas.width = 2;
    atlas.height = 2;
    atlas.alpha = {255, 0, 0, 0};
    atlas.version = 1;
    // A 100 x 60 rectangle with corner radius 20, centred on (70, 50). Its lower left corner is
    // rounded about (40, 40), and pixel (21, 21) is some 26 away from there, so it lies outside.
    // At x = 20 the edge is straight between y = 40 and 60, so (20, 50) is inside.
    list.quads.push_back({{20, 20}, {120, 80}, {}, {}, Rgba{0, 1, 0, 1}, 20, 0});
    list.quads.push_back(
        {{130, 100}, {170, 140}, {0, 0}, {1, 1}, Rgba{1, 1, 1, 1}, 0, engine::kFontAtlasTexture});
    // The frame holds pointers to the two locals, so they must live until the last capture of this
    // test.
    renderer_->SetUiSource([&] { return engine::gl::UiFrame{&list, &atlas}; });
    world_.Step();
    Image image = Capture();

    Pixel green{0, 255, 0, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_TRUE(Near(AtFromBottom(image, 70, 50), green));
    EXPECT_TRUE(Near(AtFromBottom(image, 20, 50), green)) << "the middle of the left edge";
    EXPECT_TRUE(Near(AtFromBottom(image, 21, 21), black)) << "the corner is rounded away";
    // uvMin is the rectangle's top-left: the opaque texel shows in the top-left quarter.
    EXPECT_TRUE(Near(AtFromBottom(image, 135, 135), white));
    // The quad is 40 x 40, so each texel covers 20 x 20 pixels and the opaque one fills x 130 to
    // 150, y 120 to 140. This pixel lies to the right of it and the next one below; their texels
    // have alpha 0 and let the black background through.
    EXPECT_TRUE(Near(AtFromBottom(image, 165, 135), black));
    EXPECT_TRUE(Near(AtFromBottom(image, 135, 105), black));
}

TEST_F(GlRenderTest, AFrameOfAnySizeIsLaidOutForThatSizeNotStretched) {
    const Rgba background{0, 0, 1, 1}, corner{1, 1, 0, 1};
    world_.Load("Sizes", [&](engine::Scene& s) {
        AddCamera(s, background);
        engine::SceneNode& canvas = s.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneNode& box = s.CreateNode("Corner", &canvas);
        auto& rect = box.AddComponent<engine::UiRect>();
        // Anchors and pivot at (0, 1) pin the box to the canvas's top left corner, which is where
        // image coordinates start too.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.sizeDelta = {270, 480};  // a quarter of the reference width and height
        box.AddComponent<engine::UiImage>().color = corner;
    });
    engine::UiDrawList list;
    // The list is built again whenever the renderer asks, so the layout follows the size being
    // drawn and not that of an earlier frame. No atlas is passed, as the scene has no text.
    renderer_->SetUiSource([&] {
        engine::UiSystem::Build(list);
        return engine::gl::UiFrame{&list, nullptr};
    });
    world_.Step();
    struct Case {
        int width, height;
        int boxWidth, boxHeight;  // the canvas scales by the tighter of the two sides
    };
    // The scale is the smaller of width / 1080 and height / 1920. For 320 x 180 that is 180 / 1920
    // = 0.09375, which makes the box 25.3 x 45; for 90 x 320 it is 90 / 1080, which makes it 22.5
    // x 40.
    for (Case c : {Case{180, 320, 45, 80}, Case{320, 180, 25, 45}, Case{90, 320, 22, 40}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        auto image = engine::Graphics::RenderFrame(c.width, c.height, false);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, c.width);
        ASSERT_EQ(image->height, c.height);
        EXPECT_TRUE(Near(image->At(1, 1), Pixel::From(corner)));
        // The samples stay two pixels off the box's edges, because its size is not always a whole
        // number of pixels.
        EXPECT_TRUE(Near(image->At(c.boxWidth - 2, c.boxHeight - 2), Pixel::From(corner)));
        EXPECT_TRUE(Near(image->At(c.boxWidth + 2, 1), Pixel::From(background)));
        EXPECT_TRUE(Near(image->At(1, c.boxHeight + 2), Pixel::From(background)));
        // Laying out a picture of another size must not leave the screen with that size.
        EXPECT_EQ(engine::Screen::width(), kWidth);
        EXPECT_EQ(engine::Screen::height(), kHeight);
    }
}

// Draws a red upright line through the middle of the view of a camera at the origin.
struct UprightGuide : engine::SceneComponent {
    // With x = 0 at both ends, the line falls on the middle of the picture for a camera at the
    // origin looking along +z.
    void OnDrawGuides() override { engine::Guides::DrawLine({0, -1, 4}, {0, 1, 4}, {1, 0, 0, 1}); }
};

TEST_F(GlRenderTest, GuidesShowInTheWindowsFrameWhenOnAndNeverInPictures) {
    const Rgba background = Rgba::Black();
    world_.Load("Guides", [&](engine::Scene& s) {
        AddCamera(s, background);
        s.CreateNode("guide").AddComponent<UprightGuide>();
    });
    world_.Step();
    // Red in the columns round the middle, halfway up.
    auto redInTheMiddle = [](const Image& image) {
        // An even width has no middle column: at 180 the centre lies between 89 and 90, so columns
        // 89 to 91 are searched for the thin line.
        for (int x = image.width / 2 - 1; x <= image.width / 2 + 1; ++x)
            if (Near(image.At(x, image.height / 2), Pixel{255, 0, 0, 255}, 30)) return true;
        return false;
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        engine::Guides::SetEnabled(on);
        renderer_->RenderFrame(kWidth, kHeight);
        EXPECT_EQ(redInTheMiddle(Capture()), on);
        // Asked for in both rounds with the same size as the window, so in the second round the
        // switch is on and the only difference is that this is a picture.
        auto picture = engine::Graphics::RenderFrame(kWidth, kHeight, false);
        ASSERT_TRUE(picture);
        EXPECT_FALSE(redInTheMiddle(*picture));
    }
}

}  // namespace
