#!/usr/bin/env bash
# Installs a built tree as a distribution's package build does (cmake --install with DESTDIR into a
# scratch folder, prefix /usr) and checks the staged tree:
# - the program and its libraries in <libdir>/tesk-ruv and nothing else there, <libdir> being the
#   library folder the build was configured with (lib, or a distribution's lib/<multiarch>); the
#   read-only data in share/tesk-ruv: every example project, the starter projects once, nothing for
#   developers (the examples' README, the generator's inputs, the starters/ copies);
# - every file and link of the staged tree is in install_manifest.txt, the bin link included, and
#   the manifest names nothing else;
# - the desktop entry starts the program by an absolute path that exists once the prefix is
#   applied, and validates; the MIME package declares the type with the globs of both project
#   extensions (".tkr" and ".tes"); the spreadsheet library is among the libraries the program
#   needs;
# - with the MIME and desktop databases built in the stage as a package's install triggers build
#   them, and the data folders pointing at it, xdg-mime takes the staged examples and starters for
#   the program's type and names the staged entry as its application (where the tools are there);
# - the installed program, started through its bin link with the source and build folders hidden
#   (a private mount namespace lays empty folders over them), opens a multiple-seam example of the
#   staged data and runs it into its results window (keys sent on a virtual screen).
# usage: check_install.sh <build dir> <source dir> [<stage>]
# With <stage>, the tree staged there before (DESTDIR=<stage>, prefix /usr, from this build) is
# checked as it is instead of a fresh one.
set -u
usage="usage: check_install.sh <build dir> <source dir> [<stage>]"
build=$(cd "${1:?$usage}" && pwd)
source=$(cd "${2:?$usage}" && pwd)
scratch=$(mktemp -d)
trap '[ -n "${KEEP_SCRATCH:-}" ] || rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=/usr
# The library folder the configure step chose, relative to the prefix.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null)
[ -n "$libdir" ] || fail "no CMAKE_INSTALL_LIBDIR in $build/CMakeCache.txt"
case "$libdir" in
  "$prefix"/*) libdir=${libdir#"$prefix"/} ;;
  /*) fail "the library folder $libdir lies outside the prefix $prefix" ;;
esac
if [ -n "${3:-}" ]; then
  stage=$(cd "$3" && pwd)
else
  stage="$scratch/stage"
  DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
    || { cat "$scratch/install.log"; fail "cmake --install ended with an error"; }
  grep -q 'CMake Warning' "$scratch/install.log" && { cat "$scratch/install.log"; fail "install warnings"; }
fi
root="$stage$prefix"
app="$root/$libdir/tesk-ruv"
data="$root/share/tesk-ruv"

# The program's folder holds the program and the libraries it loads, nothing more.
for f in tesk-ruv libYorbRuv_v9.so libVORNARUVDLL.so; do
  [ -f "$app/$f" ] || fail "$libdir/tesk-ruv/$f is not installed"
done
extra=$(cd "$app" && find . -mindepth 1 ! -name tesk-ruv ! -name '*.so')
[ -z "$extra" ] || fail "$libdir/tesk-ruv holds more than the program: $extra"
[ "$(readlink "$root/bin/tesk-ruv")" = "../$libdir/tesk-ruv/tesk-ruv" ] \
  || fail "bin/tesk-ruv is not a relative link to $libdir/tesk-ruv/tesk-ruv"

# The manifest and the staged tree name the same files and links; no empty folder is left over.
manifest="$build/install_manifest.txt"
[ -s "$manifest" ] || fail "no install manifest in $build"
sed "s|^$stage||" "$manifest" | sort >"$scratch/manifest"
(cd "$stage" && find . ! -type d | sed 's|^\.||' | sort) >"$scratch/staged"
diff "$scratch/manifest" "$scratch/staged" >"$scratch/diff" \
  || { sed 's/^</only in the manifest:/; s/^>/not in the manifest:/' "$scratch/diff"; fail "manifest"; }
grep -qx "$prefix/bin/tesk-ruv" "$scratch/manifest" || fail "the bin link is not in the manifest"
[ -z "$(find "$stage" -type d -empty)" ] || fail "empty folders: $(find "$stage" -type d -empty)"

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
type=application/x-tesk-ruv
package="$root/share/mime/packages/tesk-ruv.xml"
grep -q "type=\"$type\"" "$package" || fail "the MIME package does not declare $type"
for glob in '*.tkr' '*.tes'; do
  grep -qF "<glob pattern=\"$glob\"/>" "$package" || fail "the MIME package does not map $glob"
done
grep -qx "MimeType=$type;" "$entry" || fail "the desktop entry does not declare $type"
[ -f "$root/share/icons/hicolor/scalable/apps/tesk-ruv.svg" ] || fail "icon"
# The spreadsheet library is a declared dependency of the program, as packaging tools see it.
readelf -d "$app/tesk-ruv" | grep 'NEEDED' | grep -q 'libxlsxwriter' \
  || fail "the program does not name libxlsxwriter among the libraries it needs"

# A multiple-seam example of the staged data, opened below.
example=$(cd "$data/examples/3" && ls ./Development-*.tes | head -1)
[ -n "$example" ] || fail "no multiple-seam development example (3/Development-*.tes) installed"
example="$data/examples/3/${example#./}"

# A double-click on an installed project opens the program: its type, as xdg-mime reads it with the
# stage's databases (built as a package's install triggers build them) and no desktop of its own,
# is the program's, in either case of the extension, and the staged entry is that type's
# application. Without File::MimeInfo's mimetype, xdg-mime would only ask file(1), which knows no
# glob of a package.
if command -v update-mime-database >/dev/null && command -v update-desktop-database >/dev/null \
  && command -v xdg-mime >/dev/null && command -v mimetype >/dev/null; then
  XDG_DATA_DIRS="$root/share" update-mime-database "$root/share/mime" \
    || fail "update-mime-database on the stage"
  update-desktop-database "$root/share/applications" || fail "update-desktop-database on the stage"
  mkdir -p "$scratch/user-data" "$scratch/upper"
  cp "$example" "$scratch/upper/DEVELOPMENT.TES"
  on_stage() {
    env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
      HOME="$scratch/user-data" XDG_CONFIG_HOME="$scratch/user-data" \
      XDG_DATA_HOME="$scratch/user-data" XDG_DATA_DIRS="$root/share:/usr/share" xdg-mime "$@"
  }
  for f in "$example" "$scratch/upper/DEVELOPMENT.TES" "$data"/*.TKR; do
    [ "$(on_stage query filetype "$f")" = "$type" ] \
      || fail "${f#"$stage"} is of the type $(on_stage query filetype "$f"), not $type"
  done
  [ "$(on_stage query default "$type")" = tesk-ruv.desktop ] \
    || fail "the application of $type is $(on_stage query default "$type"), not tesk-ruv.desktop"
  echo "the staged examples and starters are of the type $type, opened by tesk-ruv.desktop"
else
  echo "SKIP: the file type of the staged examples (update-mime-database, update-desktop-database, xdg-mime and mimetype are needed)"
fi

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
export SCRATCH="$scratch" HOME_DIR="$home" PROGRAM="$root/bin/tesk-ruv" EXAMPLE="$example" \
  HIDDEN="$source $build"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/run_installed.sh" \
  >"$scratch/run.log" 2>&1 || { cat "$scratch/run.log"; fail "the installed program did not run the example"; }
cat "$scratch/run.log"
echo "installed into $stage with prefix $prefix and the library folder $libdir, the manifest complete, the example run from there"
