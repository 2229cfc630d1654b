/*
 * Runs the scene pass and then the UI pass over one set of GL resources, into either the window's
 * framebuffer or an off-screen target. Pictures share one path that creates a target, draws into
 * it through a callback and reads it back. Start only sends the shaders off, so Finish has to
 * succeed before anything is drawn.
 */
#include "engine/platform/gl/gl_renderer.hpp"

#include "engine/device/screen.hpp"
#include "engine/io/log.hpp"
#include "engine/platform/gl/render_target.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/guides.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine::gl {

std::unique_ptr<GlRenderer> GlRenderer::Start() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // The compiles go to the GPU now rather than with the next frame's commands.
    glFlush();
    return renderer;
}

bool GlRenderer::Finish(std::string* error) {
    return resources_.Finish(error);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> renderer = Start();
    if (!renderer->Finish(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Rebuild(std::string* error) {
    // The new set is completed apart from the old one, so an early return leaves `resources_`
    // untouched.
    Resources made;
    if (!made.Finish(error)) return false;
    // The cache lives on the heap and keeps its address in the move, so the passes' pointers to it
    // stay valid.
    resources_ = std::move(made);
    return true;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::DrawFrame(int width, int height, bool withAlpha,
                           std::span<const GuideLine> guides) {
    resources_.scene.Draw(SceneManager::ActiveScene(), Camera::main(), width, height, withAlpha,
                          guides);
    if (uiSource_) {
        UiFrame ui = uiSource_();
        if (ui.list) resources_.ui.Draw(*ui.list, ui.atlas, width, height);
    }
    // Comes last, when both passes have asked for this frame's textures.
    resources_.textures->Prune();
}

void GlRenderer::RenderFrame(int width, int height) {
    // Collected before drawing, because the guides passed to DrawFrame are read from this result.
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
    // The target is destroyed on return, so later drawing must already point at the window again.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

std::optional<Image> GlRenderer::CaptureFrame() {
    int w = Screen::width(), h = Screen::height();
    // Guides are not collected here; the picture shows those collected last.
    return Offscreen(w, h, [&] { DrawFrame(w, h, false, Guides::shown()); });
}

std::optional<Image> GlRenderer::RenderFrame(int width, int height, bool withAlpha) {
    int screenWidth = Screen::width(), screenHeight = Screen::height();
    // The UI lays itself out for the screen's size, so the screen takes the picture's size
    // while it is drawn.
    Screen::SetSize(width, height);
    auto image = Offscreen(width, height, [&] { DrawFrame(width, height, withAlpha, {}); });
    // Reached after a failed picture too, so the screen gets its real size back either way.
    Screen::SetSize(screenWidth, screenHeight);
    return image;
}

std::optional<Image> GlRenderer::RenderCamera(const Camera& camera, int width, int height,
                                              bool withAlpha) {
    return Offscreen(width, height, [&] {
        // Draws the scene the camera belongs to, which need not be the active one, and leaves out
        // the UI.
        resources_.scene.Draw(&camera.node().scene(), &camera, width, height, withAlpha);
    });
}

}  // namespace engine::gl
