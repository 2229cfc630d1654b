#include "content/progress_notice.hpp"

#include "content/palette.hpp"
#include "content/ui_kit.hpp"
#include "engine/ui/canvas.hpp"

void BuildProgressNotice(engine::Scene& scene) {
    engine::SceneNode& notice = scene.CreateNode("Progress notice");
    notice.layer = engine::kUILayer;
    // Opaque and over the screens, whose foot lines (the daily tower's, the version) would run
    // through it; it takes no presses, so the controls it edges stay usable.
    notice.AddComponent<engine::Canvas>().sortOrder = 50;
    engine::SceneNode& strip =
        ui_kit::Box(notice, "Strip", {{0.5f, 0}, {0, 65}, {1080, 130}}, {0.05f, 0.05f, 0.08f, 1});
    ui_kit::Label(strip, "Notice", {{0.5f, 0.5f}, {}, {1060, 120}},
                  "The game is open in another window:\nprogress is not kept in this window", 46,
                  palette::kPaper);
}
