#!/usr/bin/env bash
# Sets up everything on a fresh Debian machine, builds, and runs every test with CTest.
# Under CI (CI=true) the tests run a second time in an AddressSanitizer + UBSan build (without the
# whole-course build, which the first pass already checked).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
"$root/scripts/build.sh" "$root/build" -DTOBALO_WERROR=ON
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 600
if [ "${CI:-}" = "true" ] || [ "${TOBALO_SANITIZE:-}" = "1" ]; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-asan" -DTOBALO_WERROR=ON -DTOBALO_SANITIZE=ON \
    -DTOBALO_BENCH=OFF
  # The test course is data: the second pass starts from the one the first pass made, so its build
  # step finds every job up to date instead of drawing every video again under the sanitizers.
  [ -d "$root/build-asan/fixture-course" ] || cp -a "$root/build/fixture-course" "$root/build-asan/fixture-course"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 900 --label-exclude full
fi
