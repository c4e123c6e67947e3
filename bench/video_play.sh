#!/usr/bin/env bash
# video-play: the app playing a generated 10 s 1080p H.264/AAC file in a 1920x1080 window under
# Xvfb, against ffplay (an SDL2 player) on the same file in the same kind of Xvfb, both as whole
# processes (CPU of every thread, start-up included), sound on SDL's dummy device; best of RUNS.
# Also the app's pictures dropped and its frame loop while the video plays. Ends with
# `ratio video-play VALUE` (our CPU / ffplay's; lower is better).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-3}
cmake --build "$build" --target video_play_bench course_tool >/dev/null
resources=$build/fixture-course/resources
[ -d "$resources" ] || "$root/course/build.sh" "$build/fixture-course" --fixture --tool "$build/course/course_tool" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
video=$work/1080p.mp4
ffmpeg -v error -nostdin -f lavfi -i testsrc2=size=1920x1080:rate=25 -f lavfi -i sine=frequency=440:sample_rate=48000 \
    -t 10 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest "$video"
export SDL_AUDIODRIVER=dummy
in_window() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

cpu_seconds() {  # user + system CPU of the command and its children; its output goes to $work/out
    local t
    t=$( { "$@" >"$work/out" 2>/dev/null; times; } | tail -1)
    awk -v t="$t" 'BEGIN { split(t, a, /[ ms]+/); printf "%.3f", a[1] * 60 + a[2] + a[3] * 60 + a[4] }'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

ours="" theirs=""
for ((i = 0; i < runs; i++)); do
    ours=$(min "$ours" "$(cpu_seconds in_window "$build/bench/video_play_bench" --window "$resources" "$video")")
    grep '^video-play' "$work/out"
    theirs=$(min "$theirs" "$(cpu_seconds in_window ffplay -autoexit -loglevel error -x 1920 -y 1080 "$video")")
done
echo "video-play: ours ${ours} s CPU, ffplay ${theirs} s CPU (10 s of 1080p H.264/AAC in a window, best of ${runs})"
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "ratio video-play %.3f\n", o / t }'
