#!/usr/bin/env bash
# Builds the shipped course into OUT_DIR (records, packages, videos, archives; see README.md).
#   course/build.sh OUT_DIR [--fixture] [--check] [--jobs N] [--tool PATH] [--start-from DIR]
# --fixture builds the small test course, --check checks the result. Incremental: a second run
# with nothing changed runs no job. --start-from starts a new OUT_DIR as a copy of a course built
# from the same sources (the fixture is a part of the course): the jobs whose inputs match it are
# not run again. Prints the build's time and output size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=""; tool=""; start_from=""; check=0; jobs=$(nproc); build_args=()
while (($#)); do
  case "$1" in
    --fixture) build_args+=(--fixture) ;;
    --check) check=1 ;;
    --jobs) jobs="$2"; shift ;;
    --tool) tool="$2"; shift ;;
    --start-from) start_from="$2"; shift ;;
    -*) echo "course/build.sh: unknown option $1" >&2; exit 2 ;;
    *) out="$1" ;;
  esac
  shift
done
[ -n "$out" ] || { echo "usage: course/build.sh OUT_DIR [--fixture] [--check] [--jobs N] [--tool PATH] [--start-from DIR]" >&2; exit 2; }
if [ -z "$tool" ]; then
  tool="$root/build/course/course_tool"
  if [ ! -x "$tool" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
    cmake --build "$root/build" --target course_tool
  fi
fi
if [ -n "$start_from" ] && [ ! -e "$out" ]; then
  # Copied whole under a temporary name, so that an interrupted copy never passes for built files.
  mkdir -p "$(dirname "$out")"
  rm -rf "$out.part"
  cp -a "$start_from" "$out.part"
  mv "$out.part" "$out"
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
start=$(date +%s.%N)
SDL_VIDEODRIVER=dummy "$tool" build --source "$here" --out "$out" --jobs "$jobs" "${build_args[@]}"
end=$(date +%s.%N)
shipped=$(du -sh "$out/resources" "$out/server" | awk '{print $1}' | paste -sd' ')
echo "course: built in $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }') s with $jobs jobs;" \
     "resources and server: $shipped; all output: $(du -sh "$out" | cut -f1)"
if ((check)); then
  SDL_VIDEODRIVER=dummy "$tool" check "$out"
fi
