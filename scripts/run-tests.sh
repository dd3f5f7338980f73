#!/usr/bin/env bash
# Runs every test of one build folder through ctest. Each test process starts its
# own virtual display (Xvfb) and home folder, so no wrapper is needed here.
set -euo pipefail
build=${1:?build folder}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-$(nproc)}" --timeout 600
