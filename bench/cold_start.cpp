// Cold start of the headless game, from starting the process to its first frame and its exit
// (`--headless --frames 1`), against a bare program that opens the same off-screen GL context.
// Both are executed directly (no shell), in turns, and every game run gets a data folder of its
// own that does not exist yet, as on a first start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/process.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What one run of a program took: wall time, and the processor time it used.
struct Took {
    Clock::duration wall;
    double cpuSeconds;
};

// Runs `args` with its output thrown away; nothing if it failed.
std::optional<Took> Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    bool ok = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
              wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
    const auto wall = Clock::now() - start;
    posix_spawn_file_actions_destroy(&quiet);
    if (!ok) return std::nullopt;
    auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return Took{wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::string folder = bench_support::PrivateFolder();
    Clock::duration gameTotal{}, bareTotal{};
    double gameCpu = 0, bareCpu = 0;
    int run = 0;
    for (auto _ : state) {
        const std::string data = folder + "/data-" + std::to_string(run++);
        auto game = Run({CC_GAME_EXE, "--headless", "--frames", "1", "--data-dir", data});
        auto bare = Run({CC_BARE_EXE});
        if (!game || !bare) {
            state.SkipWithError(game ? "the bare GL program failed" : "the game did not start");
            break;
        }
        gameTotal += game->wall;
        bareTotal += bare->wall;
        gameCpu += game->cpuSeconds;
        bareCpu += bare->cpuSeconds;
        state.SetIterationTime(std::chrono::duration<double>(game->wall).count());
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    if (bareTotal.count() > 0)
        state.counters["x_bare_context"] = std::chrono::duration<double>(gameTotal).count() /
                                           std::chrono::duration<double>(bareTotal).count();
    state.counters["bare_ms"] =
        std::chrono::duration<double, std::milli>(bareTotal).count() / std::max(run, 1);
    // The processor time used, which a loaded machine disturbs less than the wall time.
    if (bareCpu > 0) state.counters["x_bare_cpu"] = gameCpu / bareCpu;
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
