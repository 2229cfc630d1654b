#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace bench_support {

// Runs the registered benchmarks with the log's information lines off and the game's files in
// the temporary folder.
inline int RunQuietly(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    engine::DataFolder::Set(std::filesystem::temp_directory_path().string());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
