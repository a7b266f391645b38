#!/usr/bin/env bash
# Installs the built program into a scratch prefix and starts it from there: the program, the
# libraries it loads, the examples, the starter projects and the desktop files land in the prefix,
# and the installed program opens an example with its starter projects taken from the prefix.
# usage: check_install.sh <build dir>
set -u
build="${1:?usage: check_install.sh <build dir>}"
scratch=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install ended with an error"; }

app="$prefix/lib/tesk-ruv"
for f in bin/tesk-ruv lib/tesk-ruv/tesk-ruv lib/tesk-ruv/libYorbRuv_v9.so \
  lib/tesk-ruv/libVORNARUVDLL.so lib/tesk-ruv/Example-Development.TKR \
  lib/tesk-ruv/examples/1A/Development-Metric.tes \
  share/applications/tesk-ruv.desktop share/mime/packages/tesk-ruv.xml \
  share/icons/hicolor/scalable/apps/tesk-ruv.svg; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ "$(readlink -f "$prefix/bin/tesk-ruv")" = "$(readlink -f "$app/tesk-ruv")" ] \
  || fail "bin/tesk-ruv does not lead to the program in lib/tesk-ruv"
grep -qx 'Exec=tesk-ruv %f' "$prefix/share/applications/tesk-ruv.desktop" || fail "desktop entry"
# The spreadsheet library is a declared dependency of the program, as packaging tools see it.
readelf -d "$app/tesk-ruv" | grep 'NEEDED' | grep -q 'libxlsxwriter' \
  || fail "the program does not name libxlsxwriter among the libraries it needs"
grep -q 'application/x-tesk-ruv' "$prefix/share/mime/packages/tesk-ruv.xml" || fail "MIME type"

# The installed program, started through bin with a fresh home, on an example of the prefix.
# The disclaimer, agreed to before, would hold the start in its modal question.
home="$scratch/home"
mkdir -p "$home/MyHalvard/TESK-RUV"
printf '[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nShowDisclaim=0\r\n' >"$home/MyHalvard/TESK-RUV/TESK-RUV.INI"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  QT_QPA_PLATFORM=offscreen TESK_STARTUP_TIMING=1 \
  "$prefix/bin/tesk-ruv" "$app/examples/1A/Development-Metric.tes" >"$scratch/out.log" 2>&1 &
pid=$!
for _ in $(seq 1 300); do
  grep -q 'main window painted' "$scratch/out.log" && break
  kill -0 "$pid" 2>/dev/null || { cat "$scratch/out.log"; fail "the installed program ended at start"; }
  sleep 0.1
done
grep -q 'main window painted' "$scratch/out.log" || { cat "$scratch/out.log"; fail "no main window"; }
grep 'main window painted' "$scratch/out.log" | grep -q 'Development-Metric' \
  || { cat "$scratch/out.log"; fail "the example was not opened"; }
# The first start copies the starter projects from the program's folder, here the prefix's.
starter=$(find "$home" -name 'Example-Development.TKR' -print -quit)
[ -n "$starter" ] || fail "the starter projects were not copied from $app"
cmp -s "$starter" "$app/Example-Development.TKR" || fail "$starter differs from the installed one"
echo "installed into $prefix and started from there"
