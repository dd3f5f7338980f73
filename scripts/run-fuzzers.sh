#!/usr/bin/env bash
# Builds every libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in its own build folder, then runs each one for a
# bounded time. Any crash, hang (-timeout) or memory blow-up (-rss_limit_mb)
# makes libFuzzer exit non-zero, and so this script and CI fail.
set -euo pipefail

build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitizers" \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DTRAMBLEVORT_BUILD_FUZZERS=ON \
    -DTRAMBLEVORT_BUILD_TESTS=OFF \
    -DTRAMBLEVORT_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target fuzzers --parallel "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

shopt -s nullglob
runs=("$build"/fuzzers/*.run)
if [ ${#runs[@]} -eq 0 ]; then
    echo "no fuzz targets in $build/fuzzers" >&2
    exit 1
fi

for run in "${runs[@]}"; do
    { read -r binary; read -r seeds; } < "$run"
    name=$(basename "$run" .run)
    corpus="$build/fuzz-corpus/$name"
    artifacts="$build/fuzz-artifacts/$name/"
    mkdir -p "$corpus" "$artifacts"

    echo "== $name: ${seconds} s"
    "$binary" "$corpus" "$seeds" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$artifacts" -print_final_stats=1
done
