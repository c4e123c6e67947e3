#!/usr/bin/env bash
# Installs the build into a DESTDIR as a package would (prefix /usr, the fixture course), checks
# the tree, validates the menu entry, the metainfo and the man page, and runs the installed
# program headless with nothing but --headless and a script, in an empty home.
# Usage: install_test.sh BUILD_DIR COURSE_DIR SCRIPT WORK_DIR
set -euo pipefail
# A step that fails says which one, also inside a command substitution.
trap 'echo "install_test: line $LINENO failed (exit $?): $BASH_COMMAND" >&2' ERR
build=$1 course=$2 script=$3 work=$4
id=org.tobalo.Tobalo
rm -rf "$work"
mkdir -p "$work"
root="$work/root"
fail() { echo "install_test: $*" >&2; exit 1; }
DESTDIR="$root" TOBALO_COURSE_DIR="$course" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for path in bin/tobalo share/tobalo/data share/tobalo/android share/tobalo/ui/home.svg \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
  share/man/man1/tobalo.1.gz; do
  [ -e "$root/usr/$path" ] || fail "missing /usr/$path"
done
[ -x "$root/usr/bin/tobalo" ] || fail "/usr/bin/tobalo is not executable"
# Nothing outside /usr: the settings in /etc belong to the machine's administrator.
stray=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$stray" ] || fail "installed outside /usr: $stray"

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "the metainfo does not validate"; }
man_text=$(MANWIDTH=100 man -l "$root/usr/share/man/man1/tobalo.1.gz" 2>"$work/man.log") ||
  { cat "$work/man.log" >&2; fail "man cannot show the man page"; }
for word in --server-key --resources settings.json XDG_DATA_HOME; do
  grep -qF -- "$word" <<<"$man_text" || fail "the man page does not mention $word"
done

home="$work/home"
mkdir -p "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" "$@"; }
version=$(run "$root/usr/bin/tobalo" --version) || fail "the installed tobalo --version failed"
[[ $version =~ ^tobalo\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"
(cd "$work" && run "$root/usr/bin/tobalo" --headless --script "$script") ||
  fail "the installed program failed on $script"
echo "installed tree, desktop entry, metainfo and man page fine; the installed program ran the script"
