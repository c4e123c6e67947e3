#!/usr/bin/env bash
# Builds and runs every benchmark; each comparison ends with a line `ratio NAME VALUE`
# (our time / the peer's; lower is better). Usage: bench/run.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}  # its own tree: a Release build beside the tests' one
"$root/scripts/install-deps.sh"
BUILD_TYPE=Release "$root/scripts/build.sh" "$build"
for bench in frame_bench unzip_bench download_bench; do
  "$build/bench/$bench"
done
"$build/engine_ui_bench"
"$build/bench/driving_bench"
BUILD_DIR="$build" "$root/bench/video_decode.sh"
BUILD_DIR="$build" "$root/bench/app_bench.sh"
BUILD_DIR="$build" "$root/bench/video_play.sh"
BUILD_DIR="$build" "$root/bench/peer_rest_bench.sh"
