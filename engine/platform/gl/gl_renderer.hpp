#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/gl/scene_pass.hpp"
#include "engine/platform/gl/texture_cache.hpp"
#include "engine/platform/gl/ui_pass.hpp"
#include "engine/render/graphics.hpp"

namespace engine::gl {

// The UI to draw over a frame; null members draw nothing.
struct UiFrame {
    const UiDrawList* list = nullptr;
    const UiFontAtlas* atlas = nullptr;
};

// The forward renderer: the active scene through the main camera, then the UI. Needs a current
// GL ES 3.0 context for its whole life.
class GlRenderer final : public GraphicsDevice {
public:
    // Sends the shaders to the GPU and makes the other resources without waiting for the GPU, so
    // the shaders compile while the caller goes on; Finish must succeed before the first frame.
    static std::unique_ptr<GlRenderer> Start();
    // Waits for the shaders sent by Start; false, with the reason in `error`, when they fail.
    bool Finish(std::string* error);
    // Start and Finish at once: a renderer ready to draw, or null with the reason in `error`.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer() override;

    // Makes every GL resource again, for a context that came back after a loss with none of
    // them; on failure keeps the old ones and says why in `error`.
    bool Rebuild(std::string* error);

    // Where the UI of each frame comes from; none draws no UI.
    void SetUiSource(std::function<UiFrame()> source) { uiSource_ = std::move(source); }

    // Draws the frame into the window's framebuffer of width x height pixels, with the
    // development guides when they are switched on.
    void RenderFrame(int width, int height);
    std::optional<Image> CaptureFrame() override;
    std::optional<Image> RenderFrame(int width, int height, bool withAlpha) override;
    std::optional<Image> RenderCamera(const Camera& camera, int width, int height,
                                      bool withAlpha) override;

private:
    // Everything a renderer draws with; the passes hold the cache by pointer, so it moves with
    // them.
    struct Resources {
        std::unique_ptr<TextureCache> textures = std::make_unique<TextureCache>();
        ScenePass scene{*textures};
        UiPass ui{*textures};
        bool Finish(std::string* error) { return scene.Finish(error) && ui.Finish(error); }
    };

    GlRenderer() = default;
    void DrawFrame(int width, int height, bool withAlpha, std::span<const GuideLine> guides);
    std::optional<Image> Offscreen(int width, int height, const std::function<void()>& draw);

    Resources resources_;
    std::function<UiFrame()> uiSource_;
};

}  // namespace engine::gl
