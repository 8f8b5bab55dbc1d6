#!/bin/sh
# Runs a command on a private X server and a private session bus, where the accessibility bus
# of at-spi2-core starts on demand: a screen reader's (or a nested compositor's) world without
# touching the user's.
# Usage: atspi_session.sh <command> [argument...]; exit 77 when the tools are missing.
set -u
. "$(dirname "$0")/private_display.sh"
for tool in Xvfb xdpyinfo dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "atspi_session: SKIPPED, $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "atspi_session: SKIPPED, at-spi2-core is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=''
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
# No user settings leak in: a fresh home for the reader and the bus launcher's settings.
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
export HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- "$@"
