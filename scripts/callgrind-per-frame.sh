#!/usr/bin/env bash
# Instructions per stereo frame of each audio-path benchmark, counted by
# callgrind (wall times on shared machines drift; instruction counts do not).
# Counts the inclusive instructions of the per-block function that each
# benchmark calls (processBlock, processBlockBypassed or a baseline), divided
# by its calls times the block size.
#
#   scripts/callgrind-per-frame.sh build-folder [benchmark-regex]
set -euo pipefail
build=${1:?build folder}
filter=${2:-'^(processBlock|baseline)/'}
binary="$build/benchmarks/TramblevortBenchmarks"
blockSize=512
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-46s %12s\n' benchmark instr/frame

"$binary" --benchmark_list_tests=true --benchmark_filter="$filter" | while read -r name; do
    case "$name" in
        processBlock/bypassed)   function='::processBlockBypassed(juce::AudioBuffer<float>' ;;
        processBlock/*)          function='::processBlock(juce::AudioBuffer<float>' ;;
        baseline/*)              function="::${name#baseline/}(" ;;
        *) continue ;;
    esac

    out="$work/callgrind.out"
    valgrind --tool=callgrind --callgrind-out-file="$out" \
        "$binary" --benchmark_filter="^${name}\$" --benchmark_min_time=0.01 >/dev/null 2>"$work/log" \
        || { echo "$name: valgrind failed, see below" >&2; cat "$work/log" >&2; exit 1; }

    python3 - "$out" "$function" "$blockSize" "$name" <<'PY'
import re, sys
path, wanted, block, name = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
names, calls, cost = {}, 0, 0
current_cfn, pending = None, False
for line in open(path, errors="replace"):
    line = line.rstrip("\n")
    m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(2):
            names[m.group(1)] = m.group(2)
        if line.startswith("cfn="):
            current_cfn = names.get(m.group(1), "")
        continue
    if line.startswith("calls="):
        pending = wanted in (current_cfn or "")
        if pending:
            calls += int(line.split("=")[1].split()[0])
        continue
    if pending:
        cost += int(line.split()[-1])
        pending = False
if calls == 0:
    sys.exit(f"{name}: no call of {wanted} found")
print(f"{name:<46} {cost / (calls * block):12.2f}")
PY
done
