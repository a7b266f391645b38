#!/usr/bin/env bash
# Runs a command on a virtual screen of WxH (default 1920x1200) with openbox managing its windows,
# as on an ordinary desktop: frames with title bars, focus and stacking decided by a window
# manager, not by the program. Usage: with_window_manager.sh [WxH] command [args...]
# The command sees TESK_TEST_WM=1 and QT_QPA_PLATFORM=xcb; each call has its own display, so
# several can run at once.
set -euo pipefail
size=1920x1200
if [[ "${1:-}" =~ ^[0-9]+x[0-9]+$ ]]; then
  size="$1"
  shift
fi
work=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number, so parallel runs never collide.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

# openbox runs its start-up command once it manages the screen: only then may windows be mapped.
openbox --startup "touch $work/ready" >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  [ -e "$work/ready" ] && break
  sleep 0.1
done
[ -e "$work/ready" ] || { echo "openbox did not start:" >&2; cat "$work/wm.log" >&2; exit 1; }

export TESK_TEST_WM=1 QT_QPA_PLATFORM=xcb
# In the sanitizer build the leak check would count what the X11 platform's D-Bus library keeps.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(cd "$(dirname "$0")" && pwd)/xcb-leaks.supp"
status=0
"$@" || status=$?
exit "$status"
