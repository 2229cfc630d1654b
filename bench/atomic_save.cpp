#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "bench/support/process.hpp"
#include "bench/support/quiet_main.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/files.hpp"
#include "game/save/save_load.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The same system calls as the atomic replace, written plainly: a temporary file written and
// flushed, renamed over the old one, then the folder flushed so the rename is on the disk too.
bool PlainReplace(const std::string& folder, const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = dir >= 0 && ::fsync(dir) == 0 && ok;
    if (dir >= 0) ::close(dir);
    return ok;
}

// The game's atomic replace against the same system calls written plainly, for the same save
// document, taken in turns so both see the same disk. The reported time is the game's;
// `x_plain` is the ratio (goal: at most 1.1): what the checks around the calls cost.
void BM_AtomicSaveAgainstPlainCalls(benchmark::State& state) {
    bench_support::ResetProcess();
    const std::string folder = bench_support::PrivateFolder();
    SaveLoad::Save(SaveKeys::_level.Key, 17);
    SaveLoad::SaveProgress();
    engine::FileWriter::Wait();
    const std::string bytes = engine::Files::ReadText(SaveLoad::GetPath()).value_or("");
    const std::string atomicPath = folder + "/atomic.json";
    const std::string plainPath = folder + "/plain.json";
    Clock::duration atomicTotal{}, plainTotal{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool atomicOk = engine::Files::WriteText(atomicPath, bytes);
        auto t1 = Clock::now();
        bool plainOk = PlainReplace(folder, plainPath, bytes);
        auto t2 = Clock::now();
        if (!atomicOk || !plainOk) {
            state.SkipWithError("a write failed");
            break;
        }
        atomicTotal += t1 - t0;
        plainTotal += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (plainTotal.count() > 0)
        state.counters["x_plain"] = std::chrono::duration<double>(atomicTotal).count() /
                                    std::chrono::duration<double>(plainTotal).count();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    bench_support::ResetProcess();
}
BENCHMARK(BM_AtomicSaveAgainstPlainCalls)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunQuietly(argc, argv);
}
