#!/usr/bin/env bash
# run.sh stops the content server it started when the app ends, and hands on the app's exit
# status. Runs a copy of run.sh over stand-ins that only record what they were asked to do.
set -euo pipefail
trap 'echo "run_sh_test.sh: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
source_root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

stand_in() {  # stand_in PATH BODY
  mkdir -p "$(dirname "$scratch/$1")"
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$scratch/$1"
  chmod +x "$scratch/$1"
}
cp "$source_root/run.sh" "$scratch/run.sh"
stand_in scripts/install-deps.sh 'true'
stand_in scripts/build.sh 'true'
stand_in course/build.sh 'true'
stand_in server/serve.sh "echo \"serve \$1\" >>\"$scratch/log\""
stand_in build/tobalo "echo \"app \$*\" >>\"$scratch/log\"; exit \${APP_STATUS:-0}"

fail() { echo "FAIL: $*" >&2; cat "$scratch/log" >&2; exit 1; }
for app_status in 0 3; do
  : >"$scratch/log"
  status=0
  APP_STATUS=$app_status "$scratch/run.sh" --headless >/dev/null || status=$?
  [ "$status" = "$app_status" ] || fail "run.sh exited $status after the app exited $app_status"
  expected=$(printf 'serve start\napp --resources %s --settings %s --headless\nserve stop' \
    "$scratch/build/shipped-course/resources" "$scratch/build/server/settings.json")
  [ "$(cat "$scratch/log")" = "$expected" ] || fail "the server was not started, the app run and the server stopped in turn"
done
echo "run.sh stops its content server when the app ends"
