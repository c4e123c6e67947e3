#!/usr/bin/env bash
# Installs the Debian packages the build, the course build, the tests, the benchmarks, the content
# server and the Debian package (icons, man page, desktop entry and metainfo checks, a Debian 12
# root) need, starting from a minimal Debian 12 base with git. Does nothing when all are present;
# fails naming any program that is still missing after the install.
set -euo pipefail

# Headers, libraries, fonts and certificates, by package.
packages=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libcurl4-openssl-dev libssl-dev ca-certificates
  libzip-dev zlib1g-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libsndfile1-dev libbox2d-dev
  libespeak-ng-dev libsox-fmt-all
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue fonts-noto-color-emoji
)
# Every program a build step, a test, a script or a benchmark runs, as PROGRAM:PACKAGE; the ones
# of the base system are listed too, so that a machine without them says so.
programs=(
  # every script (test.sh, run.sh, scripts/, tests/, course/build.sh, server/serve.sh, bench/)
  bash:bash grep:grep sed:sed awk:mawk nproc:coreutils du:coreutils mktemp:coreutils dpkg-query:dpkg
  # the build (scripts/build.sh, CMake's custom commands: icons, man page; cpack)
  g++:g++ cmake:cmake ctest:cmake cpack:cmake ninja:ninja-build pkg-config:pkg-config mold:mold
  rsvg-convert:librsvg2-bin help2man:help2man gzip:gzip strip:binutils dpkg-shlibdeps:dpkg-dev
  # the course build (course/build.sh and its tool) and the video tests
  ffmpeg:ffmpeg ffprobe:ffmpeg sox:sox espeak-ng:espeak-ng
  # the content server (server/serve.sh, tests/with_content_server.sh)
  nginx:nginx openssl:openssl timeout:coreutils od:coreutils realpath:coreutils
  # the tests: the format check, the install tree, the killed downloads, the zip reader, the full disk
  git:git clang-format:clang-format desktop-file-validate:desktop-file-utils appstreamcli:appstream
  man:man-db sqlite3:sqlite3 unzip:unzip zip:zip cmp:diffutils find:findutils xargs:findutils
  mount:mount umount:mount
  # the benchmarks (bench/*.sh: a window under Xvfb, ffplay, curl and unzip as peers)
  xvfb-run:xvfb Xvfb:xvfb xauth:xauth ffplay:ffmpeg curl:curl getconf:libc-bin
  # a script driving a window (tests/script_in_window.sh)
  xwininfo:x11-utils
  # a Debian 12 root (scripts/try-deb-in-debian12.sh)
  debootstrap:debootstrap chroot:coreutils mountpoint:util-linux
)

found() { command -v "$1" >/dev/null || [ -x "/usr/sbin/$1" ] || [ -x "/sbin/$1" ]; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
for entry in "${programs[@]}"; do
  found "${entry%%:*}" || missing+=("${entry#*:}")
done
if ((${#missing[@]})); then
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

absent=()
for entry in "${programs[@]}"; do
  found "${entry%%:*}" || absent+=("${entry%%:*} (package ${entry#*:})")
done
if ((${#absent[@]})); then
  echo "install-deps.sh: still missing after the install: ${absent[*]}" >&2
  exit 1
fi
