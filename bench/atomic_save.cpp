#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "game/save/save_load.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The plain way to put bytes on the disk: truncate, write, fsync, close.
bool BareWrite(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The game's atomic replace (temporary file, fsync, rename, fsync of the folder) against a bare
// write + fsync of the same save document, taken in turns so both see the same disk. The
// reported time is the atomic save's; `x_bare_write` is the ratio (goal: at most 1.25).
void BM_AtomicSaveAgainstBareWrite(benchmark::State& state) {
    bench_support::ResetProcess();
    std::string pattern = (std::filesystem::temp_directory_path() / "cc-bench-XXXXXX").string();
    std::string folder = ::mkdtemp(pattern.data());
    engine::DataFolder::Set(folder);
    SaveLoad::Save(SaveKeys::_level.Key, 17);
    SaveLoad::SaveProgress();
    engine::FileWriter::Wait();
    const std::string bytes = engine::Files::ReadText(SaveLoad::GetPath()).value_or("");
    const std::string atomicPath = folder + "/atomic.json";
    const std::string barePath = folder + "/bare.json";
    Clock::duration atomicTotal{}, bareTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool atomicOk = engine::Files::WriteText(atomicPath, bytes);
        auto t1 = Clock::now();
        bool bareOk = BareWrite(barePath, bytes);
        auto t2 = Clock::now();
        if (!atomicOk || !bareOk) {
            state.SkipWithError("a write failed");
            break;
        }
        atomicTotal += t1 - t0;
        bareTotal += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (bareTotal.count() > 0)
        state.counters["x_bare_write"] = std::chrono::duration<double>(atomicTotal).count() /
                                         std::chrono::duration<double>(bareTotal).count();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    bench_support::ResetProcess();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_AtomicSaveAgainstBareWrite)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}
