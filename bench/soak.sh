#!/usr/bin/env bash
# The long soak: the app and every developer screen under random input for many seeds, downloads
# from the real content server under way. Prints one "soak seed" line a run (events, what they
# were, screens reached, quits, errors logged, the longest frame in wall time, the main thread's
# longest own frame per screen) and fails with the seed, event and screen to replay when a rule
# broke, a main-thread frame included: one over BUDGET_MS of its own time (the headless waits for
# background work left out) fails the run.
# Usage: bench/soak.sh [BUILD_DIR...]   (SEEDS="1 2 3", EVENTS=20000, BUDGET_MS=33, two frames,
#        room for a loaded machine; each BUILD_DIR holds or gets the fixture course; TRACE=1 writes
#        BUILD_DIR/soak-SEED.trace, one line an event, the same on every run of a seed)
# A build configured with TOBALO_SANITIZE=ON runs its seeds under AddressSanitizer and UBSan (leaks
# checked); timing under the sanitizers means little, so there the budget is SANITIZED_BUDGET_MS
# (none, 0, unless set).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${SEEDS:-1 2 3 4 5}
events=${EVENTS:-20000}
[ $# -gt 0 ] || set -- "$root/build"
failed=0
for build in "$@"; do
    cmake --build "$build" --target soak_tests >/dev/null
    budget=${BUDGET_MS:-33}
    if grep -q "^TOBALO_SANITIZE:BOOL=ON" "$build/CMakeCache.txt"; then
        budget=${SANITIZED_BUDGET_MS:-0}
        export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
        # The course is data: a plain build's copy serves as well as one drawn under the sanitizers.
        if [ ! -d "$build/fixture-course/resources" ] && [ -d "$root/build/fixture-course/resources" ]; then
            cp -a "$root/build/fixture-course" "$build/fixture-course"
        fi
    fi
    if [ ! -d "$build/fixture-course/resources" ]; then
        cmake --build "$build" --target course_tool >/dev/null
        "$root/course/build.sh" "$build/fixture-course" --fixture --tool "$build/course/course_tool" >/dev/null
    fi
    for seed in $seeds; do
        log=$build/soak-$seed.log
        trace=
        if [ -n "${TRACE:-}" ]; then
            trace=$build/soak-$seed.trace
            rm -f "$trace"
        fi
        if ! TOBALO_SOAK_TRACE=$trace TOBALO_SOAK_SEED=$seed TOBALO_SOAK_EVENTS=$events TOBALO_SOAK_FRAME_BUDGET_MS=$budget \
            "$build/tests/soak_tests" >"$log" 2>&1; then
            failed=1
            echo "soak FAILED in $build (log $log):"
            grep -A1 "^-seed" "$log" || tail -20 "$log"
        fi
        grep -E "^soak seed|^  screens:|^  own frame:" "$log"
    done
done
exit $failed
