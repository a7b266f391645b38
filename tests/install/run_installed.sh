#!/usr/bin/env bash
# Run by check_install.sh on a virtual screen: starts the installed program (PROGRAM) on an example
# (EXAMPLE) with a fresh home (HOME_DIR), in a private mount namespace whose empty read-only folders
# lie over the folders in HIDDEN (the source and build folders), then opens the development form
# from the Input menu and presses its Results button, as a user does with the keyboard. The run
# has worked when the results window shows and no message box came up on the way.
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
log="$SCRATCH/program.log"
unshare --user --map-root-user --mount bash -c '
  # A folder inside one hidden already (the build folder in the source folder) is gone.
  for folder in $HIDDEN; do
    [ -d "$folder" ] || continue
    mount -t tmpfs -o ro none "$folder" || exit 97
  done
  for folder in $HIDDEN; do [ -z "$(ls -A "$folder" 2>/dev/null)" ] || exit 98; done
  exec env HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" \
    XDG_DATA_HOME="$HOME_DIR/.local/share" QT_QPA_PLATFORM=xcb TESK_STARTUP_TIMING=1 \
    "$PROGRAM" "$EXAMPLE"' >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; cat "$log"' EXIT

# Waits up to $2 seconds (60 by default) for a visible window whose title matches $1; prints its
# id, or fails (call it in a subshell).
window() {
  local id
  for _ in $(seq 1 $((${2:-60} * 10))); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\"; shown: $(titles)"
}
titles() { for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do printf '[%s] ' "$(xdotool getwindowname "$id")"; done; }
# Sends keys to the window whose title matches $1.
keys() {
  local id
  id=$(window "$1") || exit 1
  xdotool windowfocus --sync "$id" && xdotool key --delay 100 "${@:2}"
}

# The caption shortens a long path in its middle: the file name's end is shown.
name=$(basename "$EXAMPLE")
(window "^TESK: ") >/dev/null || exit 1
grep -qF -- "${name: -16}" <<<"$(titles)" || fail "the main window does not show $name: $(titles)"
# A busy machine may lose a key sent while a menu opens: each step is tried three times.
step() {
  local target=$1 expected=$2
  shift 2
  for _ in 1 2 3; do
    keys "$target" "$@" || exit 1
    (window "$expected" 20) >/dev/null 2>&1 && return 0
  done
  (window "$expected" 1) >/dev/null
}
step "^TESK: " "Room-and-Pillar Parameters" alt+i p || exit 1
step "Room-and-Pillar Parameters" "Calculation Results" alt+r || exit 1
shown=$(titles)
[ "$(xdotool search --onlyvisible --name . | wc -l)" -eq 3 ] \
  || fail "more windows than the main window, the form and the results: $shown"
echo "the installed program ran $name: $shown"
trap 'kill "$pid" 2>/dev/null' EXIT
