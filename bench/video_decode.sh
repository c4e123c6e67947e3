#!/usr/bin/env bash
# video-decode: our decoder (pictures as YUV 4:2:0 planes as the player takes them) against the ffmpeg tool
# on the same generated 10 s 1080p H.264 file, both timed as whole processes, runs interleaved,
# best of RUNS. Both let FFmpeg pick the decoder thread count. Ends with
# `ratio video-decode VALUE` (our time / ffmpeg's; lower is better).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-5}
cmake --build "$build" --target engine_video_bench >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
video=$work/1080p.mp4
ffmpeg -v error -nostdin -f lavfi -i testsrc2=size=1920x1080:rate=25 -t 10 -c:v libx264 -pix_fmt yuv420p "$video"

seconds() {  # wall time of one run of the command
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }

ours="" theirs=""
for ((i = 0; i < runs; i++)); do
    ours=$(min "$ours" "$(seconds "$build/engine_video_bench" "$video")")
    theirs=$(min "$theirs" "$(seconds ffmpeg -v error -nostdin -i "$video" -pix_fmt yuv420p -f null -)")
done
echo "video-decode: ours ${ours} s, ffmpeg ${theirs} s (10 s of 1080p H.264 to YUV 4:2:0, best of ${runs})"
awk -v o="$ours" -v t="$theirs" 'BEGIN { printf "ratio video-decode %.3f\n", o / t }'
