#!/usr/bin/env bash
# Runs a command while the content server (server/serve.sh: nginx, HTTPS on loopback) serves a
# folder; the command finds the server's address and pinned key in STATE_DIR/settings.json.
# STATE_DIR is made afresh (a new key too), so a command may keep its own files there.
# Usage: with_content_server.sh SERVED_DIR STATE_DIR COMMAND...
# The server stops when the command ends, and by itself after 10 minutes whatever happens.
set -euo pipefail
trap 'echo "with_content_server.sh: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
[ $# -ge 3 ] || { echo "usage: $0 SERVED_DIR STATE_DIR COMMAND..." >&2; exit 2; }
served=$1
state=$2
shift 2
serve="$(cd "$(dirname "$0")/.." && pwd)/server/serve.sh"
server=
rm -rf "$state"
mkdir -p "$state"

stop() { [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null || true; }
trap stop EXIT

listening() {
  local port
  port=$(cat "$state/port" 2>/dev/null) || return 1
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null
}

# The port serve.sh picks can be taken by a test running beside this one: try again.
for _ in 1 2 3; do
  rm -f "$state/settings.json" "$state/port"
  timeout 600 "$serve" run "$served" "$state" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 300); do
    listening && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  listening && break
  stop
  server=
done
[ -n "$server" ] || { echo "the content server did not start; see $state/error.log" >&2; exit 1; }
"$@"
