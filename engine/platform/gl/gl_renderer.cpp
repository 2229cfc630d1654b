#include "engine/platform/gl/gl_renderer.hpp"

#include "engine/device/screen.hpp"
#include "engine/io/log.hpp"
#include "engine/platform/gl/render_target.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/guides.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine::gl {

namespace {

// Everything a renderer draws with; the passes hold the cache by pointer, so it moves with them.
struct Resources {
    std::unique_ptr<TextureCache> textures;
    ScenePass scene;
    UiPass ui;
};

std::optional<Resources> MakeResources(std::string* error) {
    auto textures = std::make_unique<TextureCache>();
    auto scene = ScenePass::Create(*textures, error);
    if (!scene) return std::nullopt;
    auto ui = UiPass::Create(*textures, error);
    if (!ui) return std::nullopt;
    return Resources{std::move(textures), std::move(*scene), std::move(*ui)};
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    auto made = MakeResources(error);
    if (!made) return nullptr;
    return std::unique_ptr<GlRenderer>(
        new GlRenderer(std::move(made->textures), std::move(made->scene), std::move(made->ui)));
}

bool GlRenderer::Rebuild(std::string* error) {
    auto made = MakeResources(error);
    if (!made) return false;
    scene_ = std::move(made->scene);
    ui_ = std::move(made->ui);
    textures_ = std::move(made->textures);
    return true;
}

GlRenderer::GlRenderer(std::unique_ptr<TextureCache> textures, ScenePass scene, UiPass ui)
    : textures_(std::move(textures)), scene_(std::move(scene)), ui_(std::move(ui)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::DrawFrame(int width, int height, bool withAlpha,
                           std::span<const GuideLine> guides) {
    scene_.Draw(SceneManager::ActiveScene(), Camera::main(), width, height, withAlpha, guides);
    if (uiSource_) {
        UiFrame ui = uiSource_();
        if (ui.list) ui_.Draw(*ui.list, ui.atlas, width, height);
    }
    textures_->Prune();
}

void GlRenderer::RenderFrame(int width, int height) {
    Guides::Collect(SceneManager::ActiveScene());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawFrame(width, height, false, Guides::shown());
}

std::optional<Image> GlRenderer::Offscreen(int width, int height,
                                           const std::function<void()>& draw) {
    std::string error;
    auto target = RenderTarget::Create(width, height, &error);
    if (!target) {
        Log::Warning("Graphics: " + error);
        return std::nullopt;
    }
    target->Bind();
    draw();
    Image image = target->ReadPixels();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

std::optional<Image> GlRenderer::CaptureFrame() {
    int w = Screen::width(), h = Screen::height();
    return Offscreen(w, h, [&] { DrawFrame(w, h, false, Guides::shown()); });
}

std::optional<Image> GlRenderer::RenderFrame(int width, int height, bool withAlpha) {
    int screenWidth = Screen::width(), screenHeight = Screen::height();
    // The UI lays itself out for the screen's size, so the screen takes the picture's size
    // while it is drawn.
    Screen::SetSize(width, height);
    auto image = Offscreen(width, height, [&] { DrawFrame(width, height, withAlpha, {}); });
    Screen::SetSize(screenWidth, screenHeight);
    return image;
}

std::optional<Image> GlRenderer::RenderCamera(const Camera& camera, int width, int height,
                                              bool withAlpha) {
    return Offscreen(width, height, [&] {
        scene_.Draw(&camera.node().scene(), &camera, width, height, withAlpha);
    });
}

}  // namespace engine::gl
