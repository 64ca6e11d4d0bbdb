#!/usr/bin/env bash
# Builds the game and the development server, starts the server on 127.0.0.1:9090, runs
# the host on its built-in defaults with a play script that logs in as guest, enters the
# default machine from its lobby tile, plays one auto-spin series of 25 spins and goes home
# to the lobby through the top bar, then stops the server. Each run starts with an empty
# player folder (build/run-data). Prints one line a spin (stake, win, gold after), the
# series' summary and where the game's log is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target brannoch brannoch-devserver

log="$PWD/build/brannoch.log"
server_log="$PWD/build/devserver.log"
data="$PWD/build/run-data"
rm -rf "$data"
build/tools/brannoch-devserver >"$server_log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q "listening" "$server_log" && break
  kill -0 "$server" 2>/dev/null || { cat "$server_log" >&2; exit 1; }
  sleep 0.1
done

status=0
build/host/brannoch --fast --data "$data" --play tools/machine-play.play "$@" >"$log" 2>&1 || status=$?
grep -E "(^|: )spins? [0-9]+:" "$log" | sed -E 's/^.*(spins? [0-9]+:)/\1/' || true
grep "^brannoch: " "$log" || true
echo "game log: $log"
exit "$status"
