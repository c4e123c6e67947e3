#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine, builds the app and the course, starts the
# content server on loopback and runs the app. Extra arguments go to the app.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
args=()
if [ -x "$root/course/build.sh" ]; then
  "$root/course/build.sh" "$root/build/course"
  args+=(--resources "$root/build/course/resources")
fi
if [ -x "$root/server/serve.sh" ]; then
  "$root/server/serve.sh" start "$root/build/course/server" "$root/build/server"
  args+=(--settings "$root/build/server/settings.json")
fi
exec "$root/build/tobalo" "${args[@]}" "$@"
