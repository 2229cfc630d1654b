// Milliseconds per rendered frame of the game scene mid-climb, scene and UI, at 720 x 1280 on the
// machine's GL (software llvmpipe here).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/game_climb.hpp"
#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/files.hpp"
#include "engine/io/log.hpp"
#include "engine/platform/backend.hpp"
#include "engine/platform/gl/gl.hpp"
#include "engine/platform/gl/gl_renderer.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

void BM_RenderGameSceneMidClimb(benchmark::State& state) {
    auto backend = engine::MakeSdlBackend(engine::BackendMode::Headless);
    std::string error;
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    if (!backend->Open({"render bench", kWidth, kHeight}, error) ||
        !(renderer = engine::gl::GlRenderer::Create(&error))) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    engine::Screen::SetSize(kWidth, kHeight);
    engine::UiSystem::LoadFont();
    bench_support::ClimbToThirdSection();
    engine::UiDrawList ui;
    renderer->SetUiSource([&ui] {
        engine::UiSystem::Build(ui);
        return engine::gl::UiFrame{&ui, engine::UiSystem::fontAtlas()};
    });
    for (auto _ : state) {
        renderer->RenderFrame(kWidth, kHeight);
        // Software GL draws when asked to finish; that wait is part of the frame.
        glFinish();
    }
    renderer->SetUiSource({});
    bench_support::ResetProcess();
}
BENCHMARK(BM_RenderGameSceneMidClimb)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}
