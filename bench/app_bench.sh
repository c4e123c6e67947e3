#!/usr/bin/env bash
# The app itself on the whole course (built, incrementally, into BUILD_DIR/bench-course): start-up
# to the first drawn book list (median of RUNS) and the frame cost while walking book -> contents
# and back, each headless and in a window under Xvfb; memory after one and after ten units of L1,
# headless; each word game played headless (frame cost, allocations, game seconds per wall second);
# the frame cost while tracing over a letter grid board. Each figure is a line starting
# "app-startup:", "app-frame:", "app-memory:", "game-play" or "grid-trace:".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-15}
cmake --build "$build" --target tobalo course_tool app_startup_bench app_frame_bench app_memory_bench game_play_bench \
    grid_trace_bench >/dev/null
course=$build/bench-course
if ! "$root/course/build.sh" "$course" --tool "$build/course/course_tool" >"$course.log" 2>&1; then
    cat "$course.log" >&2
    exit 1
fi
tail -1 "$course.log"
resources=$course/resources
in_window() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }
# The script runner's "N commands passed" after each step is progress, not a figure.
figures() { grep -v ' commands passed$'; }

echo "app-bench: machine load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
"$build/bench/app_startup_bench" --runs "$runs" "$build/tobalo" "$resources" | figures
in_window "$build/bench/app_startup_bench" --window --runs "$runs" "$build/tobalo" "$resources" | figures
"$build/bench/app_frame_bench" "$resources" | figures
in_window "$build/bench/app_frame_bench" --window "$resources" | figures
"$build/bench/app_memory_bench" "$resources" | figures
"$build/bench/game_play_bench" "$resources"
"$build/bench/grid_trace_bench" "$resources" | figures
echo "app-bench: machine load $(cut -d' ' -f1-3 /proc/loadavg) after the app benchmarks"
