#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR, prefix /usr), checks that every file a
# desktop needs is there, and starts the installed program headless for a few frames from
# a folder outside the source and build trees, with nothing telling it where its assets are.
# Usage: staged_install_test.sh BUILD_FOLDER
set -euo pipefail
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
fail() { echo "staged install: $*" >&2; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage/install.log" || {
  cat "$stage/install.log" >&2
  fail "cmake --install failed"
}
id=org.cricketgame.Cricket
for file in usr/bin/cricket usr/share/cricket/scenes/build.json usr/share/applications/$id.desktop \
            usr/share/metainfo/$id.metainfo.xml usr/share/doc/cricket/LICENSE; do
  [ -e "$stage/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$stage/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done

mkdir "$stage/elsewhere"
cd "$stage/elsewhere"
status=0
# Always-ready adverts: an advert the shipped pacing leaves unfilled warns, which is not
# the installation's doing.
env -u CRICKET_ASSETS -u CRICKET_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY \
  "$stage/usr/bin/cricket" --headless --frames 5 --ads all --data-dir "$stage/data" >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] || { cat out.txt err.txt >&2; fail "the installed program answered $status"; }
grep -q "^\[Info\] Ran 5 frames" out.txt || { cat out.txt >&2; fail "the installed program did not run 5 frames"; }
grep -q "assets $stage/usr/share/cricket (beside the program)" "$stage/data/cricket.log" ||
  { head -1 "$stage/data/cricket.log" >&2; fail "the installed program did not use the installed assets"; }
[ ! -s err.txt ] || { cat err.txt >&2; fail "the installed program wrote to standard error"; }
echo "staged install: the program in $stage/usr/bin ran 5 frames on the assets in $stage/usr/share/cricket"
