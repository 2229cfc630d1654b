#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for SECONDS (default 60),
# side by side, from its seed corpus and dictionary. What a run finds is kept under
# build/fuzz/runs/<target>/: the grown corpus (the next run starts from it) and any crashing
# input. Exits 1 when a target failed its oracle or a sanitizer report.
#
#   scripts/fuzz.sh          # 60 s each, as CI runs it
#   scripts/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(save_file levels_file input_script)

scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

runs=build/fuzz/runs
mkdir -p "$runs/levels_file/corpus"
cp content/levels.json "$runs/levels_file/corpus/shipped.json"
pids=()
for t in "${targets[@]}"; do
    mkdir -p "$runs/$t/corpus" "$runs/$t/crashes"
    # -timeout: an input taking longer than this is a stall, reported as a failure.
    "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -dict="fuzz/dict/$t.dict" -artifact_prefix="$runs/$t/crashes/" \
        "$runs/$t/corpus" "fuzz/corpus/$t" >"$runs/$t/log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    status=0
    wait "${pids[$i]}" || status=$?
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$t/log")
    inputs=$(find "$runs/$t/corpus" -type f | wc -l)
    if [ "$status" -eq 0 ]; then
        echo "fuzz $t: ${executions:-0} executions, $inputs inputs in the corpus, no failure"
    else
        failed=1
        echo "fuzz $t: FAILED (exit $status) after ${executions:-?} executions; its log:" >&2
        tail -n 40 "$runs/$t/log" >&2
        ls "$runs/$t/crashes" >&2
    fi
done
exit "$failed"
