#!/usr/bin/env bash
# The install check must not pass a staged tree that lacks a file the install puts there: stages the
# build once as check_install.sh does, then for each of a few installed files (the program, a solver
# library, the bin link, the MIME package) checks a copy of the stage without it, which must fail
# with a message naming that file.
# usage: check_missing_files.sh <build dir> <source dir>
set -u
usage="usage: check_missing_files.sh <build dir> <source dir>"
build=$(cd "${1:?$usage}" && pwd)
source=$(cd "${2:?$usage}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=/usr
DESTDIR="$scratch/stage" cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install ended with an error"; }
# The files, as the manifest names them (the library folder is the one the build chose).
mapfile -t files < <(sed "s|^$scratch/stage||; s|^$prefix/||" "$build/install_manifest.txt" \
  | grep -E '^(lib.*/tesk-ruv/(tesk-ruv|libYorbRuv_v9\.so)|bin/tesk-ruv|share/mime/packages/tesk-ruv\.xml)$')
[ "${#files[@]}" -eq 4 ] || fail "the manifest does not name the four files: ${files[*]}"
for f in "${files[@]}"; do
  rm -rf "$scratch/copy"
  cp -a "$scratch/stage" "$scratch/copy"
  rm "$scratch/copy$prefix/$f"
  status=0
  bash "$(dirname "$0")/check_install.sh" "$build" "$source" "$scratch/copy" >"$scratch/check.log" 2>&1 \
    || status=$?
  [ "$status" -ne 0 ] || { cat "$scratch/check.log"; fail "the check passed without $f"; }
  said=$(grep -E '^(FAIL|only in the manifest):' "$scratch/check.log")
  grep -qF "$f" <<<"$said" || { cat "$scratch/check.log"; fail "the check failed without $f, but did not name it"; }
  echo "without $f:" $said
done
echo "the check fails on a staged tree missing any of the ${#files[@]} files, naming it"
