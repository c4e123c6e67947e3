#!/usr/bin/env bash
# The app beside GCompris (Debian's gcompris-qt, installed here when missing) under one Xvfb at
# 1920x1080, where GL can only rasterise in software. Each runs as its own process on its first
# screen: resident memory 5 s after start, CPU % of one core at rest over REST_SECONDS once
# SETTLE_SECONDS have passed. Then, under the same server, the app's start to its first drawn book
# list (median of RUNS) and its loop at rest and with the moving background. Ends with
# `ratio idle-cpu` and `ratio memory` (ours / the peer's; lower is better).
# Usage: BUILD_DIR=... bench/peer_rest_bench.sh (the course from bench/app_bench.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${RUNS:-15}
settle=${SETTLE_SECONDS:-10}
rest=${REST_SECONDS:-5}
resources=${RESOURCES:-$build/bench-course/resources}
peer=/usr/games/gcompris-qt
if [[ ! -d $resources ]]; then
    echo "peer-rest: no course in $resources (bench/app_bench.sh builds it)" >&2
    exit 1
fi
if [[ ! -x $peer ]]; then
    apt-get install -y gcompris-qt >/dev/null
fi
cmake --build "$build" --target tobalo app_startup_bench app_rest_bench >/dev/null

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure NAME COMMAND...: prints "RESIDENT_MB CPU_PERCENT" and a figure line on stderr.
measure() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    HOME="$work/$name" "$@" >"$work/$name.log" 2>&1 &
    local pid=$! start_mb t0 t1
    sleep 5
    start_mb=$(awk '/^VmRSS:/{printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    sleep $((settle - 5))
    t0=$(cpu_ticks $pid)
    sleep "$rest"
    t1=$(cpu_ticks $pid)
    kill $pid
    wait $pid 2>/dev/null || true
    local cpu
    cpu=$(awk -v d=$((t1 - t0)) -v hz="$ticks" -v s="$rest" 'BEGIN {printf "%.2f", d / hz / s * 100}')
    echo "peer-rest: $name: resident ${start_mb} MB 5 s after start, CPU ${cpu} % of one core at rest (${settle}-$((settle + rest)) s)" >&2
    echo "$start_mb $cpu"
}

read -r app_mb app_cpu < <(measure tobalo "$build/tobalo" --resources "$resources" --data-dir "$work/tobalo/data" --offline)
read -r peer_mb peer_cpu < <(measure gcompris "$peer")
"$build/bench/app_startup_bench" --window --runs "$runs" "$build/tobalo" "$resources" | grep -v ' commands passed$'
"$build/bench/app_rest_bench" --seconds "$rest" "$resources" 2>/dev/null | grep '^app-rest:'
# One clock tick is the finest CPU the kernel reports: a peer below it counts as one tick.
awk -v a="$app_cpu" -v p="$peer_cpu" -v hz="$ticks" -v s="$rest" \
    'BEGIN {floor = 100 / hz / s; if (p < floor) p = floor; printf "ratio idle-cpu %.2f\n", a / p}'
awk -v a="$app_mb" -v p="$peer_mb" 'BEGIN {printf "ratio memory %.2f\n", a / p}'
