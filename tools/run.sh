#!/usr/bin/env bash
# Builds the game and runs the desktop host on its built-in defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brannoch
exec build/host/brannoch --fast --frames 120 "$@"
