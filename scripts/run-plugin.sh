#!/usr/bin/env bash
# Installs the built VST into ~/.vst and opens the Standalone window.
set -euo pipefail
build=${1:?build folder}
artefacts="$build/Tramblevort3_artefacts/Release"

mkdir -p "$HOME/.vst"
cp -f "$artefacts/VST/"*.so "$HOME/.vst/"
echo "Installed the VST plug-in into $HOME/.vst/"

standalone="$artefacts/Standalone/Tramblevort 3"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "No display is available, so the Standalone window is not opened."
    echo "It is at: $standalone"
    exit 0
fi

exec "$standalone"
