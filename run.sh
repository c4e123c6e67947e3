#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine, builds the app and the course, starts the
# content server on loopback and runs the app. Extra arguments go to the app.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
course="$root/build/shipped-course"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
"$root/course/build.sh" "$course" --tool "$root/build/course/course_tool"
"$root/server/serve.sh" start "$course/server" "$root/build/server"
exec "$root/build/tobalo" --resources "$course/resources" --settings "$root/build/server/settings.json" "$@"
