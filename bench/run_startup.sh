#!/usr/bin/env bash
# Builds the release preset and measures the client's start under a virtual screen:
# first painted frame of the splash and resident memory once idle (median of 5 runs).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps --with-desktop
cmake --preset release >/dev/null
cmake --build --preset release --target bench_startup
# No stored session and no server needed: the splash is measured before any request.
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d)
xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_startup "${1:-5}"
