#!/bin/sh
# Without a reachable display the program says so in one line on standard error and ends with
# exit code 1, instead of Qt's abort.
# Usage: no_display.sh <scorehelper>
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# An X display number nobody serves: the first from 4242 up without a socket or lock file.
unused=4242
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done

check() {  # check <name> <expected part of the line> <env arguments...>
  name=$1 expected=$2
  shift 2
  env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u DISPLAY "$@" "$program" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "no display could be opened.*$expected" "$work/err" \
     || [ -s "$work/out" ]; then
    echo "no_display ($name): exit $status, $lines line(s) on stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

check "DISPLAY unset" "DISPLAY is not set"
check "DISPLAY unreachable" "cannot connect to X display :$unused" DISPLAY=":$unused"
check "xcb asked for, no DISPLAY" "DISPLAY is not set" QT_QPA_PLATFORM=xcb
check "empty DISPLAY" "DISPLAY is not set" DISPLAY=
[ "$failures" -eq 0 ]
