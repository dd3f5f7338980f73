#!/usr/bin/env bash
# Runs every test of one build folder through ctest, under a virtual display.
set -euo pipefail
build=${1:?build folder}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
