#!/usr/bin/env bash
# Builds the Debian package of the app with the whole course: the app in build/ (as run.sh builds
# it), the course in build/shipped-course, then cpack -G DEB. Prints the package's path.
# Usage: scripts/build-deb.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$build"
"$root/course/build.sh" "$build/shipped-course" --tool "$build/course/course_tool"
rm -f "$build"/package/tobalo_*.deb
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/package" >"$build/package.log" 2>&1 ||
  { cat "$build/package.log" >&2; exit 1; }
ls "$build"/package/tobalo_*.deb
