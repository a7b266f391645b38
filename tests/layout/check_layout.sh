#!/usr/bin/env bash
# Code-layout rules a compiler cannot see. Prints each offending line and fails when there is one.
set -u
root="$1"
cd "$root/src" || exit 2
fail=0
report() { if [ -n "$2" ]; then echo "$1:"; echo "$2"; fail=1; fi; }

core_files() { find . -path './*/ui' -prune -o -path './app' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print; }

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
exit $fail
