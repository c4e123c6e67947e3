#!/usr/bin/env bash
# The app killed (SIGKILL) at spread-out moments while a unit's video downloads and is written,
# then started again, against the real content server serving the fixture course. After each
# kill: the video is either missing or whole, never a part of it under its name; after the next
# start no temp file of the killed write is left. Prints one line a kill and a summary.
# Usage: scripts/fault_kill.sh [BUILD_DIR]   (KILLS=16)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
kills=${KILLS:-16}
if [ -z "${FAULT_KILL_WORK:-}" ]; then
    work=$(mktemp -d)
    exec "$root/tests/with_content_server.sh" "$build/fixture-course/server" "$work/state" \
        env FAULT_KILL_WORK="$work" KILLS="$kills" "$0" "$build"
fi
work=$FAULT_KILL_WORK
state=$work/state
trap 'rm -rf "$work/data"' EXIT
served=$build/fixture-course/server/sound/sound_l1_u1.mp4
cat >"$work/download.txt" <<'SCRIPT'
frames 2
tap BookListMenu0
tap contentsButton
tap UnitListMenu0
frames 2
tap ContentsListMenu1
frames 600
SCRIPT
printf 'frames 3\n' >"$work/start.txt"
app=("$build/tobalo" --headless --resources "$build/fixture-course/resources" --settings "$state/settings.json"
    --data-dir "$work/data")
temp_files() { { find "$work/data" -name '.tmp*' 2>/dev/null || true; } | wc -l; }
whole=0 missing=0 parts=0 leftovers=0
for ((i = 0; i < kills; i++)); do
    rm -rf "$work/data"
    "${app[@]}" --net-rate 400000 --script "$work/download.txt" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v i="$i" -v n="$kills" 'BEGIN { printf "%.3f", 0.15 + 1.2 * i / n }')"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    stored=$work/data/DownloadAssets/sound/sound_l1_u1.mp4
    temps=$(temp_files)
    if [ ! -e "$stored" ]; then what=missing; missing=$((missing + 1))
    elif cmp -s "$stored" "$served"; then what=whole; whole=$((whole + 1))
    else what=PART; parts=$((parts + 1)); fi
    "${app[@]}" --script "$work/start.txt" >/dev/null 2>&1 || true
    left=$(temp_files)
    leftovers=$((leftovers + left))
    echo "kill $i: video $what, temp files after the kill $temps, after the next start $left"
done
echo "fault-kill: $kills kills: $whole whole, $missing missing, $parts partial; temp files left after restart: $leftovers"
[ "$parts" -eq 0 ] && [ "$leftovers" -eq 0 ]
