#!/usr/bin/env bash
# A script drives the app in a window as it does headless, and the window shows it: under an Xvfb
# of its own, a developer screen opened by a script file keeps its window mapped while the script
# waits (4 s after start), and opened by `--script -` the game's start panel stands after `wait 6`
# and is what the window shows, then the pond once the start button is tapped.
# Usage: script_in_window.sh TOBALO RESOURCES WORK
set -euo pipefail
tobalo=$(realpath "$1") resources=$(realpath "$2") work=$3

fail() { echo "script_in_window: FAIL: $*" >&2; exit 1; }
for program in Xvfb xwininfo ffmpeg; do
  command -v "$program" >/dev/null || fail "$program is missing (scripts/install-deps.sh installs xvfb, x11-utils and ffmpeg)"
done
# Under a leak checker, the blocks the window's libraries keep to the end are not the app's.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan_window.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>display 2>xvfb.log &
xvfb=$!
app=
trap 'kill $xvfb ${app:-} 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
[ -s display ] || fail "Xvfb did not start: $(cat xvfb.log)"
export DISPLAY=":$(cat display)"
start=(--resources "$resources" --seed 5 --dev-game GAME07 --book L3 --unit 2)

# The window's "Map State", or nothing while the X server has no window of the app.
map_state() { { xwininfo -name tobalo 2>/dev/null || true; } | sed -n "s/^ *Map State: //p"; }
# Red, green and blue of a pixel of the start panel's white (left of its Start button, clear of the
# hand that shows the first move), as the X server shows it.
panel_colour() {
  local geometry x y w h
  geometry=$(xwininfo -name tobalo | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END {print x, y, w, h}')
  read -r x y w h <<<"$geometry"
  ffmpeg -v error -f x11grab -draw_mouse 0 -video_size 1x1 -i "$DISPLAY+$((x + w / 5)),$((y + h * 55 / 100))" -frames:v 1 \
    -f rawvideo -pix_fmt rgb24 - | od -An -tu1 | xargs
}
white() { read -r r g b <<<"$1"; [ "$r" -ge 240 ] && [ "$g" -ge 240 ] && [ "$b" -ge 240 ]; }

# A script file: the window stands while the script waits.
printf 'wait 6\nexpect Game07Main/startButton visible\n' >waits.txt
"$tobalo" "${start[@]}" --data-dir file-data --script waits.txt >file.log 2>&1 &
app=$!
sleep 4
state=$(map_state)
kill -0 $app 2>/dev/null || fail "the script run ended within 4 s: its 'wait 6' did not take the window 6 s ($(tail -3 file.log))"
[ "$state" = IsViewable ] || fail "4 s after start the X server shows no window of the app (map state '${state:-none}')"
wait $app || fail "the script run failed in a window: $(tail -3 file.log)"
app=

# Commands one at a time: each answer comes once the window has drawn what the command did.
coproc APP { "$tobalo" "${start[@]}" --data-dir stdin-data --script - 2>stdin.log; }
app=$APP_PID
send() {
  echo "$1" >&"${APP[1]}"
  local answer
  read -r -t 60 answer <&"${APP[0]}" || fail "no answer to '$1' ($(tail -3 stdin.log))"
  [ "$answer" = ok ] || fail "'$1' answered '$answer'"
}
send "wait 6"
send "expect Game07Main/startButton visible"
[ "$(map_state)" = IsViewable ] || fail "the window is not shown while the script runs"
colour=$(panel_colour)
white "$colour" || fail "the window does not show the start panel (white) but $colour"
send "tap Game07Main/startButton"
send "wait 1"
send "expect Game07Main/startPopup hidden"
colour=$(panel_colour)
white "$colour" && fail "the window still shows the start panel after the start button was tapped"
eval "exec ${APP[1]}>&-"  # the end of the commands ends the run
wait $app || fail "the app did not end well at the end of its commands ($(tail -3 stdin.log))"
app=
echo "script_in_window: the window shows the script's game, start panel and pond"
