#!/usr/bin/env bash
# Installs a built tree as a distribution's package build does (cmake --install with DESTDIR into a
# scratch folder, prefix /usr) and checks the staged tree:
# - the program and its libraries in lib/tesk-ruv and nothing else there; the read-only data in
#   share/tesk-ruv: every example project, the starter projects once, nothing for developers (the
#   examples' README, the generator's inputs, the starters/ copies);
# - every file and link of the staged tree is in install_manifest.txt, the bin link included, and
#   the manifest names nothing else;
# - the desktop entry starts the program by an absolute path that exists once the prefix is
#   applied, and validates; the MIME package declares the type; the spreadsheet library is among
#   the libraries the program needs;
# - the installed program, started through its bin link with the source and build folders hidden
#   (a private mount namespace lays empty folders over them), opens a multiple-seam example of the
#   staged data and runs it into its results window (keys sent on a virtual screen).
# usage: check_install.sh <build dir> <source dir>
set -u
build=$(cd "${1:?usage: check_install.sh <build dir> <source dir>}" && pwd)
source=$(cd "${2:?usage: check_install.sh <build dir> <source dir>}" && pwd)
scratch=$(mktemp -d)
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=/usr
stage="$scratch/stage"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install ended with an error"; }
grep -q 'CMake Warning' "$scratch/install.log" && { cat "$scratch/install.log"; fail "install warnings"; }
root="$stage$prefix"
app="$root/lib/tesk-ruv"
data="$root/share/tesk-ruv"

# The manifest and the staged tree name the same files and links; no empty folder is left over.
manifest="$build/install_manifest.txt"
[ -s "$manifest" ] || fail "no install manifest in $build"
sed "s|^$stage||" "$manifest" | sort >"$scratch/manifest"
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$scratch/staged"
diff "$scratch/manifest" "$scratch/staged" >"$scratch/diff" \
  || { sed 's/^</only in the manifest:/; s/^>/not in the manifest:/' "$scratch/diff"; fail "manifest"; }
grep -qx "$prefix/bin/tesk-ruv" "$scratch/manifest" || fail "the bin link is not in the manifest"
[ -z "$(find "$stage" -type d -empty)" ] || fail "empty folders: $(find "$stage" -type d -empty)"

# The program's folder holds the program and the libraries it loads, nothing more.
for f in tesk-ruv libYorbRuv_v9.so libVORNARUVDLL.so; do
  [ -f "$app/$f" ] || fail "lib/tesk-ruv/$f is not installed"
done
extra=$(cd "$app" && find . -mindepth 1 ! -name tesk-ruv ! -name '*.so')
[ -z "$extra" ] || fail "lib/tesk-ruv holds more than the program: $extra"
[ "$(readlink "$root/bin/tesk-ruv")" = ../lib/tesk-ruv/tesk-ruv ] \
  || fail "bin/tesk-ruv is not a relative link to lib/tesk-ruv/tesk-ruv"

# The data: each example project and each starter project, as shipped, and nothing else.
found=$(find "$stage" \( -name README.md -o -name inputs.txt -o -name starters -o -name '*.in' \))
[ -z "$found" ] || fail "installed for developers only: $found"
shipped=$(cd "$source/examples" && find . -path ./starters -prune -o -type f -name '*.tes' -print | sort)
[ -n "$shipped" ] || fail "no example projects in $source/examples"
installed=$(cd "$data/examples" && find . -type f | sort)
[ "$shipped" = "$installed" ] || fail "the installed examples differ from the shipped ones"
for f in $shipped; do cmp -s "$source/examples/$f" "$data/examples/$f" || fail "$f differs"; done
for f in "$source"/examples/starters/*.TKR; do
  cmp -s "$f" "$data/$(basename "$f")" || fail "starter $(basename "$f") is not in share/tesk-ruv"
done
[ "$(find "$root" -name '*.TKR' | wc -l)" -eq "$(ls "$source"/examples/starters/*.TKR | wc -l)" ] \
  || fail "the starter projects are installed more than once"

# The desktop entry starts the installed program by its full path, without DESTDIR.
entry="$root/share/applications/tesk-ruv.desktop"
[ -f "$entry" ] || fail "no desktop entry"
exec_line=$(grep '^Exec=' "$entry")
program=${exec_line#Exec=}
program=${program% %f}
case "$program" in /*) ;; *) fail "the desktop entry's program is not an absolute path: $exec_line" ;; esac
case "$program" in "$stage"*) fail "the desktop entry names the staging folder: $exec_line" ;; esac
[ -x "$stage$program" ] || fail "$program, the desktop entry's program, is not in the staged tree"
[ "$(readlink -f "$stage$program")" = "$(readlink -f "$app/tesk-ruv")" ] \
  || fail "$program is not the installed program"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "the desktop entry does not validate"
fi
grep -q 'application/x-tesk-ruv' "$root/share/mime/packages/tesk-ruv.xml" || fail "MIME type"
[ -f "$root/share/icons/hicolor/scalable/apps/tesk-ruv.svg" ] || fail "icon"
# The spreadsheet library is a declared dependency of the program, as packaging tools see it.
readelf -d "$app/tesk-ruv" | grep 'NEEDED' | grep -q 'libxlsxwriter' \
  || fail "the program does not name libxlsxwriter among the libraries it needs"

# The installed program on a multiple-seam example of the staged data, with a fresh home and the
# source and build folders out of its reach. The disclaimer, agreed to before, would hold the start
# in its modal question.
for tool in unshare xvfb-run xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is needed to start the installed program"
done
home="$scratch/home"
mkdir -p "$home/MyHalvard/TESK-RUV"
printf '[Version]\r\nINIFileVersion=181201\r\n[Settings]\r\nShowDisclaim=0\r\n' \
  >"$home/MyHalvard/TESK-RUV/TESK-RUV.INI"
example=$(cd "$data/examples/3" && ls ./Development-*.tes | head -1)
[ -n "$example" ] || fail "no multiple-seam development example (3/Development-*.tes) installed"
example="$data/examples/3/${example#./}"
export SCRATCH="$scratch" HOME_DIR="$home" PROGRAM="$root/bin/tesk-ruv" EXAMPLE="$example" \
  HIDDEN="$source $build"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/run_installed.sh" \
  >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "the installed program did not run the example"; }
cat "$scratch/run.log"
echo "installed into $stage with prefix $prefix, the manifest complete, the example run from there"
