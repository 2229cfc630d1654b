// Milliseconds per rendered frame at 720 x 1280 on the machine's GL (software llvmpipe here):
// the placeholder scene, and a busier scene of the size of a level (tower sections, knights,
// confetti and a screen of UI quads).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/placeholder_scene.hpp"
#include "engine/backend/backend.hpp"
#include "engine/io/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/frame_loop.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/shared_asset.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Context {
    std::unique_ptr<engine::Backend> backend;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
};

Context& Shared() {
    static Context context = [] {
        Context c;
        c.backend = engine::MakeSdlBackend(engine::BackendMode::Headless);
        std::string error;
        if (!c.backend->Open({"render bench", kWidth, kHeight}, error) ||
            !(c.renderer = engine::gl::GlRenderer::Create(&error))) {
            std::fprintf(stderr, "render bench: %s\n", error.c_str());
            c.renderer.reset();
        }
        return c;
    }();
    return context;
}

void BuildLevelSizedScene(engine::Scene& s) {
    auto& stone =
        engine::Assets::Create<engine::Material>("Stone", engine::Rgba{0.7f, 0.7f, 0.75f, 1});
    auto& roof =
        engine::Assets::Create<engine::Material>("Roof", engine::Rgba{0.8f, 0.3f, 0.3f, 1});
    auto& glass =
        engine::Assets::Create<engine::Material>("Glass", engine::Rgba{0.5f, 0.7f, 1, 0.5f});

    engine::SceneNode& camera = s.CreateNode("Main Camera");
    camera.tag = "MainCamera";
    camera.localPosition = {0, 6, -14};
    camera.LookAt({0, 6, 0});
    camera.AddComponent<engine::Camera>();

    // Twelve sections of tower, each a drum with four window frames and a knight in one.
    for (int i = 0; i < 12; ++i) {
        engine::SceneNode& section = s.CreateNode("Section");
        section.localPosition = {0, i * 1.2f, 0};
        section.SetEulerAngles({0, i * 30.0f, 0});
        engine::SceneNode& drum = section.CreateChild("Drum");
        drum.localScale = {3, 0.6f, 3};
        drum.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cylinder, &stone);
        for (int f = 0; f < 4; ++f) {
            engine::SceneNode& frame = section.CreateChild("Window");
            frame.SetLocalEulerAngles({0, f * 90.0f, 0});
            engine::SceneNode& pane = frame.CreateChild("Pane");
            pane.localPosition = {0, 0, -1.5f};
            pane.localScale = {0.6f, 0.8f, 0.1f};
            pane.AddComponent<engine::MeshRenderer>(engine::MeshKind::Box, &glass);
        }
        engine::SceneNode& knight = section.CreateChild("Knight");
        knight.localPosition = {0, 0, -1.4f};
        knight.localScale = {0.3f, 0.3f, 0.3f};
        knight.AddComponent<engine::MeshRenderer>(engine::MeshKind::Capsule, &stone);
    }
    engine::SceneNode& dome = s.CreateNode("Dome");
    dome.localPosition = {0, 14.8f, 0};
    dome.localScale = {3.2f, 2, 3.2f};
    dome.AddComponent<engine::MeshRenderer>(engine::MeshKind::Cone, &roof);

    engine::SceneNode& burst = s.CreateNode("Confetti");
    burst.localPosition = {0, 4, -4};
    auto& confetti = burst.AddComponent<engine::ParticleEffect>();
    confetti.burstCount = 200;
    confetti.lifetime = 1000;
    confetti.Play();
}

engine::UiDrawList ScreenOfUi() {
    engine::UiDrawList list;
    for (int i = 0; i < 60; ++i) {
        float y = 40.0f + static_cast<float>(i % 20) * 60;
        float x = 40.0f + static_cast<float>(i / 20) * 220;
        list.quads.push_back({{x, y}, {x + 200, y + 48}, {}, {}, {1, 1, 1, 0.8f}, 16, 0});
    }
    return list;
}

// Loads the registered scene `sceneName` and draws it once per iteration.
void RenderFrames(benchmark::State& state, const char* sceneName, bool withUi) {
    Context& c = Shared();
    if (!c.renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    engine::Log::SetQuiet(true);
    engine::Screen::SetSize(kWidth, kHeight);
    engine::SceneManager::LoadScene(sceneName);
    engine::FrameLoop::Step(1.0f / 60);
    engine::UiDrawList ui = ScreenOfUi();
    c.renderer->SetUiSource([&]() {
        return withUi ? engine::gl::UiFrame{&ui, nullptr} : engine::gl::UiFrame{};
    });
    for (auto _ : state) {
        c.renderer->RenderFrame(kWidth, kHeight);
        // Software GL draws when asked to finish; that wait is part of the frame.
        glFinish();
    }
    c.renderer->SetUiSource({});
    engine::FrameLoop::ResetAll();
}

void BM_RenderPlaceholderScene(benchmark::State& state) {
    engine::FrameLoop::ResetAll();
    RegisterPlaceholderScene();
    RenderFrames(state, "GameScene", false);
}

void BM_RenderLevelSizedScene(benchmark::State& state) {
    engine::FrameLoop::ResetAll();
    engine::SceneManager::Register("Level", BuildLevelSizedScene);
    RenderFrames(state, "Level", true);
}

}  // namespace

BENCHMARK(BM_RenderPlaceholderScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderLevelSizedScene)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
