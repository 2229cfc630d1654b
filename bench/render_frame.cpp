// Milliseconds per rendered frame of the game scene mid-climb, scene and UI, at 720 x 1280 on the
// machine's GL (software llvmpipe here), and per development screenshot at each store size.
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
#include "engine/render/graphics.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/ui_draw_list.hpp"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// A headless GL context and renderer drawing the game scene mid-climb with its UI; empty, with
// the benchmark skipped, when there is no GL.
struct MidClimb {
    std::unique_ptr<engine::Backend> backend =
        engine::MakeSdlBackend(engine::BackendMode::Headless);
    std::unique_ptr<engine::gl::GlRenderer> renderer;
    engine::UiDrawList ui;

    explicit MidClimb(benchmark::State& state) {
        std::string error;
        if (!backend->Open({"render bench", kWidth, kHeight}, error) ||
            !(renderer = engine::gl::GlRenderer::Create(&error))) {
            state.SkipWithError(("no GL context: " + error).c_str());
            return;
        }
        engine::Screen::SetSize(kWidth, kHeight);
        engine::UiSystem::LoadFont();
        bench_support::ClimbToThirdSection();
        renderer->SetUiSource([this] {
            engine::UiSystem::Build(ui);
            return engine::gl::UiFrame{&ui, engine::UiSystem::fontAtlas()};
        });
        engine::Graphics::SetDevice(renderer.get());
    }
    ~MidClimb() {
        if (renderer) renderer->SetUiSource({});
        bench_support::ResetProcess();
    }
};

void BM_RenderGameSceneMidClimb(benchmark::State& state) {
    MidClimb climb(state);
    if (!climb.renderer) return;
    for (auto _ : state) {
        climb.renderer->RenderFrame(kWidth, kHeight);
        // Software GL draws when asked to finish; that wait is part of the frame.
        glFinish();
    }
}
BENCHMARK(BM_RenderGameSceneMidClimb)->Unit(benchmark::kMillisecond)->UseRealTime();

// One development screenshot at a store size: the frame drawn at that size, read back and
// encoded as PNG (without the file write).
void BM_StoreScreenshot(benchmark::State& state) {
    MidClimb climb(state);
    if (!climb.renderer) return;
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto picture = engine::Graphics::RenderFrame(width, height, false);
        benchmark::DoNotOptimize(engine::EncodePng(*picture, false));
    }
}
BENCHMARK(BM_StoreScreenshot)
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Args({1242, 2688})
    ->Args({2048, 2732})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}
