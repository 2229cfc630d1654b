#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/process.hpp"
#include "engine/io/log.hpp"

namespace bench_support {

// Runs the registered benchmarks with the log's information lines off and the game's files in
// the temporary folder.
inline int RunQuietly(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    ResetProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
