#!/usr/bin/env bash
# Installs the Debian packages the build, the course build, the tests, the content server and the
# Debian package (icons, man page, desktop entry and metainfo checks, a Debian 12 root) need.
# Does nothing when they are all present.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git mold
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libcurl4-openssl-dev libssl-dev openssl ca-certificates
  libzip-dev zlib1g-dev libsqlite3-dev sqlite3 nlohmann-json3-dev libfmt-dev libsndfile1-dev libbox2d-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  flite espeak-ng libespeak-ng-dev sox libsox-fmt-all ffmpeg fonts-comic-neue fonts-noto-color-emoji
  nginx xvfb xauth x11-utils unzip zip curl clang-format
  librsvg2-bin help2man desktop-file-utils appstream dpkg-dev debootstrap
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
