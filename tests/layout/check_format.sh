#!/usr/bin/env bash
# Every C++ file of the checkout is as clang-format writes it with the root's .clang-format.
# usage: check_format.sh <root>          checks src, tests, bench and fuzz
#        check_format.sh --self-test <root>   shows that a misformatted file is caught
set -u
fmt=$(command -v clang-format) || { echo "clang-format is not installed (./dev installs it)"; exit 2; }

check() {
  local root="$1" files
  mapfile -t files < <(cd "$root" && find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
  [ ${#files[@]} -gt 0 ] || { echo "no C++ files under $root"; exit 2; }
  (cd "$root" && "$fmt" --style=file --dry-run --Werror "${files[@]}")
}

if [ "${1:-}" = --self-test ]; then
  root="$2"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cp "$root/.clang-format" "$scratch/"
  mkdir -p "$scratch/src"
  printf 'int Twice(int x){\n        return 2*x;}\n' >"$scratch/src/Misformatted.cpp"
  if out=$(check "$scratch" 2>&1); then
    echo "a misformatted file passed the check"; exit 1
  fi
  grep -q 'Misformatted.cpp' <<<"$out" || { echo "the check failed without naming the file:"; echo "$out"; exit 1; }
  "$fmt" --style=file:"$scratch/.clang-format" -i "$scratch/src/Misformatted.cpp"
  check "$scratch" || { echo "the formatted file still fails"; exit 1; }
  echo "a misformatted file is caught, and passes once formatted"
  exit 0
fi

root="${1:?usage: check_format.sh <root>}"
if ! check "$root"; then
  echo "Files above are not formatted: run ./dev format"
  exit 1
fi
