#!/usr/bin/env bash
# Code-layout rules a compiler cannot see. Prints each offending line and fails when there is one.
set -u
root="$1"
cd "$root/src" || exit 2
fail=0
report() { if [ -n "$2" ]; then echo "$1:"; echo "$2"; fail=1; fi; }

# The plain C++ half: every file outside a ui/ folder, but for the program's main(), which starts
# Qt and the ui halves.
core_files() { find . -path './*/ui' -prune -o -path './app/main.cpp' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print; }

report "Qt included in a computation library" \
  "$(core_files | xargs grep -nE '#include *<Q' 2>/dev/null)"
report "QSettings used (the program keeps its own settings file)" \
  "$(grep -rn 'QSettings' . 2>/dev/null)"
report "Program started through a shell" \
  "$(grep -rnE '\b(system|popen)\s*\(|/bin/sh|"sh", *"-c"' . 2>/dev/null)"
report "Locale-dependent number parsing outside the number-text module" \
  "$(grep -rnE '\b(atof|atoi|strtod|stod|stof|stoi|sscanf)\s*\(' . 2>/dev/null | grep -v '^./services/NumberText' | grep -v '^./solver/')"
report "Locale-dependent number formatting outside the number-text module (printf with a float conversion)" \
  "$(grep -rnE '\b(printf|fprintf|sprintf|snprintf|vsnprintf)\s*\(.*%[-+ #0-9.*]*l?[fFeEgG]' . 2>/dev/null | grep -v '^./services/NumberText' | grep -v '^./solver/')"
report "Message box shown outside the message service" \
  "$(grep -rn 'QMessageBox' . 2>/dev/null | grep -v '^./services/ui/')"
# Includes follow the libraries' link order (each library's CMake DEPS, taken transitively): a
# file may include its own folder and the folders beneath it, never one above. The laminated
# solver library stands outside the program and shares only the header-only strength formula.
declare -A below=(
  [services]="services"
  [project]="project services"
  [analysis]="analysis project services"
  [plots]="plots analysis project services"
  [laminated]="laminated plots analysis project services"
  [multiseam]="multiseam laminated plots analysis project services"
  [results]="results multiseam laminated plots analysis project services"
  [forms]="forms multiseam laminated plots analysis project services"
  [tools]="tools analysis project services"
  [app]="app services"
  [solver]="solver"
)
declare -A below_ui=(
  [results]="results multiseam laminated plots analysis project services"
  [forms]="forms results multiseam laminated plots analysis project services"
  [tools]="tools forms results multiseam laminated plots analysis project services"
  [app]="app tools forms results multiseam laminated plots analysis project services"
)
upward=""
for sub in "${!below[@]}"; do
  [ -d "$sub" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    inc=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$hit")
    allowed=${below[$sub]}
    case "$file" in ./$sub/ui/*) allowed="${below_ui[$sub]:-$allowed}" ;; esac
    [[ " $allowed " == *" $inc "* ]] && continue
    [[ "$sub" == solver && "$hit" == *'"analysis/PillarStrengthFormula.h"'* ]] && continue
    upward+="$hit"$'\n'
  done < <(grep -rnE '#include "[a-z]+/' "./$sub" 2>/dev/null)
done
report "Include from a lower library to a higher one" "${upward%$'\n'}"
report "UI header included by a computation library" \
  "$(core_files | xargs grep -nE '#include "[a-z]+/ui/' 2>/dev/null)"
exit $fail
