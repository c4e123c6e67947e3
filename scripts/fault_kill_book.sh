#!/usr/bin/env bash
# The app killed (SIGKILL) while a book's archives download and unpack, then started again,
# against the real content server serving the fixture course. Each run starts from a data folder
# without the book, whose tile then shows it not stored (--offer-download): its tap asks for the
# download and the question's OK starts it. The kill lands at a spread-out moment of the download,
# every other one as soon as a member is seen being written.
# After each kill: no member is on disk other than whole, and every archive whose key is set has
# all its members. Then the app starts again and downloads the book: the killed run's temp files
# are gone, every key is set, every member whole, and the book's first unit shows its videos.
# Prints one row a kill and a summary; exits 1 when a rule broke.
# Usage: scripts/fault_kill_book.sh [BUILD_DIR]   (KILLS=16)
#        FIXED=1 scripts/fault_kill_book.sh BUILD_DIR: two kills at fixed frames instead (CTest):
#        in the frame the asset archive has unpacked (before its key), then in the frame the
#        song archive has (the asset archive's key set); the outcome of each is checked exactly.
set -euo pipefail
trap 'echo "fault_kill_book.sh: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [ -z "${FAULT_KILL_WORK:-}" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$root/tests/with_content_server.sh" "$build/fixture-course/server" "$work/state" \
        env FAULT_KILL_WORK="$work" "$0" "$build"
    exit
fi
work=$FAULT_KILL_WORK
served=$build/fixture-course/server
data=$work/data
saved=$data/DownloadAssets
book=L2
l=l2

# Each archive: its key (the name the store keeps), where it is served, where it unpacks.
keys=(contents_data "level2.zip" "sound_${l}_video.zip" "chant_${l}_video.zip" "story_${l}_video.zip")
declare -A source=([contents_data]=contents_data.zip [level2.zip]=android/level2/level2.zip)
declare -A folder=([contents_data]=data [level2.zip]=.)
for key in "${keys[@]:2}"; do source[$key]=$key folder[$key]=${key%%_*}; done
declare -A members  # in archive order, the order they are written in
for key in "${keys[@]}"; do
    mkdir -p "$work/expected/$key"
    unzip -q -o "$served/${source[$key]}" -d "$work/expected/$key"
    members[$key]=$(unzip -Z1 "$served/${source[$key]}" | grep -v '/$')
done

app=("$build/tobalo" --headless --resources "$build/fixture-course/resources" --settings "$work/state/settings.json"
    --data-dir "$data" --offer-download "$book")

key_set() {
    [ -f "$data/keyvalues.sqlite3" ] &&
        [ "$(sqlite3 "$data/keyvalues.sqlite3" "SELECT value FROM keyvalues WHERE key = '$1'" 2>/dev/null)" = 1 ]
}
temp_files() { { find "$data" -name '.tmp*' 2>/dev/null || true; } | wc -l; }

# One archive's state in `state`: "K" when its key is set, "-" when not, then whole members /
# all members. Adds to `broken` why the rules do not hold, when they do not.
archive_state() {
    local key=$1 total=0 whole=0 member mark=-
    while IFS= read -r member; do
        total=$((total + 1))
        local stored=$saved/${folder[$key]}/$member
        [ -e "$stored" ] || continue
        if cmp -s "$stored" "$work/expected/$key/$member"; then
            whole=$((whole + 1))
        else
            broken+=" $key: $member is not the archive's;"
        fi
    done <<<"${members[$key]}"
    if key_set "$key"; then
        mark=K
        [ "$whole" -eq "$total" ] || broken+=" $key: key set with $whole of $total members;"
    fi
    state=$(printf '%s%d/%d' "$mark" "$whole" "$total")
}
# Every archive's state in `row`; `broken` says what is wrong, empty when nothing is.
state_row() {
    local key
    row="" broken=""
    for key in "${keys[@]}"; do
        archive_state "$key"
        row+=$(printf ' %-16s' "${key%%[._]*} $state")
    done
}

# The app under --script -, driven a command at a time; `send` waits for its answer.
start_app() {
    rm -rf "$data"
    coproc APP { exec "${app[@]}" --script - 2>/dev/null; }
    send "frames 1" && send "tap BookListMenu1" && send "tap DownloadAlertPopup/okButton"
}
send() {
    local answer
    echo "$1" >&"${APP[1]}"
    IFS= read -r answer <&"${APP[0]}" && [ "$answer" = ok ] || { echo "'$1' got '$answer'" >&2; return 1; }
}
kill_app() {
    local pid=$APP_PID
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
# Whether a member of the archive is being written (its temp file is in the archive's folder),
# and the one before it (when given) is already in place.
temp_seen() {
    [ -z "$2" ] || [ -e "$saved/${folder[$1]}/$2" ] && compgen -G "$saved/${folder[$1]}/.tmp*" >/dev/null
}

# The later try: leftovers go at start, the book downloads whole and its first unit opens with
# its song, chant and story uncovered (they are the archives' videos).
later_try() {
    local leftovers=$1 script=$work/later.txt
    {
        [ "$leftovers" -gt 0 ] && echo 'expect-log "unfinished file(s) of an earlier run"'
        cat <<'SCRIPT'
frames 1
expect BookListMenu1/downloadCover visible
tap BookListMenu1
tap DownloadAlertPopup/okButton
frames 120
expect AlertPopup hidden
expect BookListMenu1/downloadCover hidden
tap BookListMenu1
tap contentsButton
tap UnitListMenu0
frames 2
expect ContentsListMenu1/coverImage hidden
expect ContentsListMenu2/coverImage hidden
expect ContentsListMenu3/coverImage hidden
SCRIPT
    } >"$script"
    local why
    why=$("${app[@]}" --script "$script" 2>&1 | tail -1) || { echo "fails ($why)"; return 1; }
    local key
    for key in "${keys[@]}"; do
        key_set "$key" || { echo "opens, but $key has no key"; return 1; }
    done
    state_row
    [ -z "$broken" ] || { echo "opens, but$broken"; return 1; }
    local left
    left=$(temp_files)
    [ "$left" -eq 0 ] || { echo "opens, but $left temp file(s) left"; return 1; }
    echo "opens, every key set, every member whole, no temp file"
}

failures=0
# One kill and what follows it: the state the kill left, then the later try; one row.
report() {
    local label=$1 temps after
    temps=$(temp_files)
    state_row
    local left=$row why=$broken
    after=$(later_try "$temps") || failures=$((failures + 1))
    [ -z "$why" ] || failures=$((failures + 1))
    printf '%-28s temp files %d |%s| later try: %s%s\n' "$label" "$temps" "$left" "$after" "${why:+ | BROKEN:$why}"
}

echo "after each kill: K the archive's key is set, - it is not; whole members / the archive's members"
if [ -n "${FIXED:-}" ]; then
    # Frames wait for the unpacking, so a frame either holds an archive's whole unpacking or none
    # of it: step a frame at a time until the archive's members are all on disk, then kill.
    for key in level2.zip "sound_${l}_video.zip"; do
        start_app
        frames=0
        total=$(wc -l <<<"${members[$key]}")
        until archive_state "$key" && [ "${state#?}" = "$total/$total" ] || [ "$frames" -ge 600 ]; do
            send "frames 1"
            frames=$((frames + 1))
        done
        kill_app
        # The archives before this one keyed and whole, this one whole without its key, the
        # later ones not begun.
        expected="" seen=""
        for other in "${keys[@]}"; do
            n=$(wc -l <<<"${members[$other]}")
            if [ "$other" = "$key" ]; then cell="-$n/$n" seen=1
            elif [ -n "$seen" ]; then cell="-0/$n"
            else cell="K$n/$n"; fi
            expected+=$(printf ' %-16s' "${other%%[._]*} $cell")
        done
        state_row
        [ "$row" = "$expected" ] || { echo "expected:$expected"; failures=$((failures + 1)); }
        report "frame $frames: $key unpacked"
    done
else
    kills=${KILLS:-16}
    # The length of a whole download, to spread the timed kills over it.
    start_app
    begin=$EPOCHREALTIME
    send "frames 240"
    span=$(awk -v b="$begin" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - b }')
    kill_app
    echo "a whole download took ${span}s after its OK"
    for ((i = 0; i < kills; i++)); do
        start_app
        echo "frames 240" >&"${APP[1]}"
        if ((i % 2)); then
            # Each archive in turn, and each time a later member of it.
            key=${keys[$((i / 2 % ${#keys[@]}))]}
            mapfile -t order <<<"${members[$key]}"
            m=$((i / (2 * ${#keys[@]}) % ${#order[@]}))
            before=
            ((m == 0)) || before=${order[$((m - 1))]}
            tries=0
            until temp_seen "$key" "$before" || ((++tries > 200000)); do :; done
            label="kill $i: writing ${key%%[._]*} #$((m + 1))"
            ((tries <= 200000)) || label+=" (missed)"
        else
            delay=$(awk -v s="$span" -v i="$i" -v n="$kills" 'BEGIN { printf "%.4f", s * (i + 1) / (n + 1) }')
            sleep "$delay"
            label="kill $i: at ${delay}s"
        fi
        kill_app
        report "$label"
    done
fi
echo "fault-kill-book: $failures broken"
[ "$failures" -eq 0 ]
