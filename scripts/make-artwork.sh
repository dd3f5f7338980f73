#!/usr/bin/env bash
# Builds the artwork generator and redraws the editor's images in resources/.
# Usage: scripts/make-artwork.sh [build folder]
set -euo pipefail

cd "$(dirname "$0")/.."
build="${1:-build-artwork}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRAMBLEVORT_BUILD_ARTWORK=ON
cmake --build "$build" --target TramblevortArtworkGenerator --parallel "$(nproc)"
"$build/tools/artwork/TramblevortArtworkGenerator_artefacts/Release/TramblevortArtworkGenerator" resources
ls -l resources/*.png
