#!/bin/sh
# Runs a command as a client of a private Weston, on Qt's wayland platform: the window code on a
# real Wayland compositor. Weston draws into the X display of the caller (atspi_session.sh) and
# takes its keyboard and pointer from it: its headless backend has no seat at all, which Qt 6.4
# does not survive (a line edit's first click dereferences the missing input device).
# Usage: on_weston.sh <command> [argument...]; exit 77 when Weston or Qt's wayland plugin is missing.
set -u
. "$(dirname "$0")/private_display.sh"
command -v weston >/dev/null || { echo "on_weston: SKIPPED, weston is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-*.so >/dev/null 2>&1 ||
  { echo "on_weston: SKIPPED, Qt's wayland platform plugin (qt6-wayland) is not installed"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=''
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=wayland-test --width=1024 --height=768 \
  --idle-time=0 --log="$runtime/weston.log" </dev/null >/dev/null 2>&1 &
weston_pid=$!
wait_until "Weston did not start" "$runtime/weston.log" test -S "$runtime/wayland-test"
# The pointer over Weston's output gives it the X keyboard focus, so its seat has a keyboard.
xdotool mousemove 512 384
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$@"
