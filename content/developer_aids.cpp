/*
 * Builds a canvas for development use, with a frame-rate label on a dark box and a screenshot
 * component that is given the same canvas as its overlay.
 */
#include "content/developer_aids.hpp"

#include "content/ui_kit.hpp"
#include "engine/ui/canvas.hpp"
#include "game/tools/fps_display.hpp"
#include "game/tools/screenshot_handler.hpp"

void BuildDeveloperAids(engine::Scene& scene) {
    engine::SceneNode& aids = scene.CreateNode("Developer aids");
    aids.layer = engine::kUILayer;
    auto& canvas = aids.AddComponent<engine::Canvas>();
    canvas.sortOrder = 100;

    engine::SceneNode& backing =
        ui_kit::Box(aids, "FPS", {{0, 1}, {270, -62}, {500, 80}}, {0.05f, 0.05f, 0.08f, 0.6f}, 20);
    // FPSDisplay goes on the label's own node, not on the backing box, and the text starts empty.
    auto& label =
        ui_kit::Label(backing, "FPS label", {{0.5f, 0.5f}, {}, {480, 70}}, "", 46, {1, 1, 1, 1});
    label.node().AddComponent<FPSDisplay>();

    auto& shots = aids.AddComponent<ScreenshotHandler>();
    shots.Resolutions = {{720, 1280}, {1080, 1920}, {1242, 2688}, {2048, 2732}};
    shots.developmentOverlay = canvas;
}
