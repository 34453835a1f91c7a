#!/bin/sh
# deb_package_test.sh BUILD_DIR MODEL: builds the .deb packages of the build tree, unpacks the
# program's into a scratch root as dpkg would install it, and runs the unpacked program headless
# on the model, and in its window as far as a machine without a display lets it: to the window
# module and SDL's "no display". Where lintian is installed, it must find no error and no
# hardening tag in either package. Exit code 77 (skipped) when cpack or dpkg-deb is missing.
set -eu
build=$1
model=$2

for tool in cpack dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
set -- "$scratch"/out/quoravel_*.deb
[ -f "$1" ] || fail "no quoravel_*.deb in the cpack output"
deb=$1

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2-2.0-0 libpng16-16 libdbus-1-3 libassimp5; do
  case "$depends" in
    *"$library"*) ;;
    *) fail "the package does not depend on $library" ;;
  esac
done
# Mesa, and the LLVM it brings, come only with the peer's package.
case "$depends" in
  *osmesa*|*llvm*) fail "the program's package depends on Mesa: $depends" ;;
esac

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/quoravel usr/libexec/quoravel/quoravel-window.so usr/share/man/man1/quoravel.1.gz \
            usr/share/doc/quoravel/copyright usr/share/doc/quoravel/changelog.gz \
            usr/share/applications/quoravel.desktop usr/share/mime/packages/quoravel.xml \
            usr/share/icons/hicolor/scalable/apps/quoravel.svg; do
  [ -s "$root/$file" ] || fail "the package holds no $file"
done
grep -q '^Exec=quoravel %f$' "$root/usr/share/applications/quoravel.desktop" || fail "desktop entry Exec"
grep -q '^MimeType=image/x-3ds;' "$root/usr/share/applications/quoravel.desktop" ||
  fail "the desktop entry does not open shared-mime-info's image/x-3ds"
gzip -dc "$root/usr/share/man/man1/quoravel.1.gz" | grep -q 'quoravel sheet' ||
  fail "the manual page is not the --help text"

if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$scratch"/out/*.deb >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log" >&2; fail "lintian finds errors"; }
  ! grep 'hardening-' "$scratch/lintian.log" || fail "lintian finds the packages not hardened"
fi

# The window run finds its module at the installed place: without a display it gets as far as
# SDL saying so.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/quoravel" "$model" >"$scratch/window.out" 2>&1 &&
  fail "the installed program ran without a display"
grep -q "no display can be reached" "$scratch/window.out" ||
  { cat "$scratch/window.out" >&2; fail "the installed program did not reach its window module"; }

# The unpacked program, from a folder of its own: F9 saves the window there and says so.
mkdir "$scratch/run"
cd "$scratch/run"
"$root/usr/bin/quoravel" --headless --frames 1 --keys F9 "$model" >"$scratch/run.out" 2>&1 ||
  { cat "$scratch/run.out" >&2; fail "the installed program's headless run"; }
grep -q "quoravel: saved .*/quoravel-0000.png" "$scratch/run.out" || fail "no screenshot line"
[ -s quoravel-0000.png ] || fail "no screenshot"
echo "the package installs and runs"
