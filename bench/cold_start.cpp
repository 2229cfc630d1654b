// Cold start of the headless game: from starting the process to its first rendered frame and a
// clean exit (`--headless --frames 1`).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    std::string data =
        (std::filesystem::temp_directory_path() / "castle-climb-cold-start").string();
    std::string command = "'" + std::string(CC_GAME_EXE) + "' --headless --frames 1 --data-dir '" +
                          data + "' >/dev/null 2>&1";
    for (auto _ : state) {
        int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
