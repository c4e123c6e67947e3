#!/usr/bin/env bash
# The long soak: the app and every developer screen under random input for many seeds, downloads
# from the real content server under way. Prints one "soak seed" line a run (events, what they
# were, screens reached, quits, errors logged, the longest frame in wall time) and fails with the
# seed and event to replay when a rule broke.
# Usage: bench/soak.sh [BUILD_DIR]   (SEEDS="1 2 3", EVENTS=20000; BUILD_DIR holds the fixture course)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seeds=${SEEDS:-1 2 3 4 5}
events=${EVENTS:-20000}
cmake --build "$build" --target soak_tests >/dev/null
[ -d "$build/fixture-course/resources" ] || "$root/course/build.sh" "$build/fixture-course" --fixture \
    --tool "$build/course/course_tool" >/dev/null
failed=0
for seed in $seeds; do
    if ! TOBALO_SOAK_SEED=$seed TOBALO_SOAK_EVENTS=$events "$build/tests/soak_tests" >"$build/soak-$seed.log" 2>&1; then
        failed=1
        grep -A1 "^-seed" "$build/soak-$seed.log" || tail -20 "$build/soak-$seed.log"
    fi
    grep -E "^soak seed|^  screens:" "$build/soak-$seed.log"
done
exit $failed
