#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine, builds the app and the course, starts the
# content server on loopback and runs the app. Extra arguments go to the app. The content server
# lives as long as the app: it is stopped when the app ends, however the app ends.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
course="$root/build/shipped-course"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
"$root/course/build.sh" "$course" --tool "$root/build/course/course_tool"
"$root/server/serve.sh" start "$course/server" "$root/build/server"
trap '"$root/server/serve.sh" stop "$course/server" "$root/build/server"' EXIT
# A signal ends the script through exit, so the trap above runs.
trap 'exit 130' INT
trap 'exit 143' TERM
status=0
"$root/build/tobalo" --resources "$course/resources" --settings "$root/build/server/settings.json" "$@" ||
  status=$?
exit "$status"
