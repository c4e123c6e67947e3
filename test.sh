#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine, builds, and runs every test with CTest.
# Under CI (CI=true) the tests run a second time in an AddressSanitizer + UBSan build (without the
# whole-course build, which the first pass already checked). CI builds carry line tables only as
# debug info: backtraces and sanitizer reports keep file:line, the builds take a fifth less time.
set -euo pipefail
trap 'echo "test.sh: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
ci=OFF
[ "${CI:-}" = "true" ] && ci=ON
"$root/scripts/build.sh" "$root/build" -DTOBALO_WERROR=ON -DTOBALO_DEBUG_LINES_ONLY=$ci
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 600
if [ "$ci" = ON ] || [ "${TOBALO_SANITIZE:-}" = "1" ]; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DTOBALO_WERROR=ON -DTOBALO_SANITIZE=ON \
    -DTOBALO_BENCH=OFF -DTOBALO_DEBUG_LINES_ONLY=ON
  # The test course is data: the second pass starts from the one the first pass made, so its build
  # step finds every job up to date instead of drawing every video again under the sanitizers.
  [ -d "$root/build-asan/fixture-course" ] || cp -a "$root/build/fixture-course" "$root/build-asan/fixture-course"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 900 --label-exclude full
fi
