#!/usr/bin/env bash
# Every CMake package the configure step found must come from a Debian package that ./dev installs:
# one listed in its package lists (BUILD_PACKAGES, DEV_PACKAGES) or a hard dependency of one.
# Otherwise a machine that once had the package installed by hand builds, and a fresh machine does
# not. With a list name, only that list counts (BUILD_PACKAGES for the build of ./dev install).
# usage: check_packages.sh <dev script> <CMakeCache.txt> [LIST]
set -u
dev="${1:-}"
cache="${2:-}"
lists="${3:-[A-Z_]*PACKAGES}"
[ -r "$dev" ] && [ -r "$cache" ] || { echo "usage: $0 <dev script> <CMakeCache.txt> [LIST]"; exit 2; }
command -v dpkg-query >/dev/null && command -v apt-cache >/dev/null || { echo "no dpkg/apt here: check skipped"; exit 0; }

listed=$(sed -n "/^${lists}=(/,/^)/p" "$dev" | sed -E '/^[A-Z_]*=\(|^\)/d; s/#.*//' \
  | tr -s ' \t' '\n' | sed '/^$/d' | sort -u)
[ -n "$listed" ] || { echo "no package list ${3:-} found in $dev"; exit 2; }

# The listed packages and everything they hard-depend on (Depends and Pre-Depends only: ./dev installs
# with --no-install-recommends). Virtual names are kept too; a dependency on one is met by any provider.
closure=$( { echo "$listed"
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $listed 2>/dev/null \
  | sed -nE 's/^ *\|?(Pre)?Depends: *<?([^ >]+)>?.*$/\2/p; s/^([^ <][^ ]*)$/\1/p'; } \
  | sed 's/:.*//' | sort -u)

fail=0
while IFS= read -r line; do
  name=${line%%_DIR:*}
  dir=${line#*=}
  case "$dir" in /usr/*) ;; *) continue ;; esac
  config=$(ls "$dir"/"$name"Config.cmake "$dir"/*[Cc]onfig.cmake 2>/dev/null | head -1)
  [ -n "$config" ] || continue
  owner=$(dpkg-query -S "$config" 2>/dev/null | head -1 | cut -d: -f1)
  if [ -z "$owner" ]; then
    echo "$name: $config belongs to no Debian package (installed by hand?)"
    fail=1
  elif ! grep -qxF "$owner" <<<"$closure"; then
    echo "$name: package $owner (owner of $config) is neither in the package lists of ./dev nor a hard dependency of one"
    fail=1
  fi
done < <(grep -E '^[A-Za-z0-9_]+_DIR:PATH=' "$cache")
[ $fail -eq 0 ] && echo "every CMake package comes from a package ./dev installs"
exit $fail
