#!/bin/sh
# Without a reachable display, Wayland or X, the program says so in one line on standard error,
# naming what it tried, and ends with exit code 1, instead of Qt's lines and abort: for every
# combination of the variables that choose the window system.
# Usage: no_display.sh <scorehelper>
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"  # a runtime directory with no compositor's socket in it
failures=0
cases=0

# An X display number nobody serves: the first from 4242 up without a socket or lock file.
unused=4242
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done

check() {  # check <name> <expected part of the line> <env arguments...>
  name=$1 expected=$2
  shift 2
  cases=$((cases + 1))
  env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM -u DISPLAY \
    XDG_RUNTIME_DIR="$work/runtime" "$@" "$program" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "no display could be opened.*$expected" "$work/err" \
     || [ -s "$work/out" ]; then
    echo "no_display ($name): exit $status, $lines line(s) on stderr:" >&2
    head -n 10 "$work/err" >&2
    failures=$((failures + 1))
  fi
}

check "empty DISPLAY" "X: DISPLAY is not set" DISPLAY=
check "no runtime directory" "Wayland: XDG_RUNTIME_DIR is not set" XDG_RUNTIME_DIR= WAYLAND_DISPLAY=wayland-gone

# Every combination; "-" leaves the variable unset. The line names what was tried.
for wayland in - wayland-gone /nonexistent/wayland-socket; do
  for session in - wayland x11; do
    for platform in - xcb wayland "wayland;xcb"; do
      for display in - ":$unused"; do
        set --
        [ "$wayland" = - ] || set -- "$@" WAYLAND_DISPLAY="$wayland"
        [ "$session" = - ] || set -- "$@" XDG_SESSION_TYPE="$session"
        [ "$platform" = - ] || set -- "$@" QT_QPA_PLATFORM="$platform"
        [ "$display" = - ] || set -- "$@" DISPLAY="$display"
        # What the program should have tried: the asked platforms, else Wayland when the
        # environment points to it, then X.
        case $platform in
          -) tries_wayland=no
             { [ "$wayland" != - ] || [ "$session" = wayland ]; } && tries_wayland=yes
             tries_x=yes ;;
          xcb) tries_wayland=no tries_x=yes ;;
          wayland) tries_wayland=yes tries_x=no ;;
          *) tries_wayland=yes tries_x=yes ;;
        esac
        x_reason="X: DISPLAY is not set"
        [ "$display" = - ] || x_reason="X: cannot connect to X display :$unused"
        wayland_reason="Wayland: "
        expected=''
        [ $tries_wayland = yes ] && expected="$wayland_reason"
        [ $tries_x = yes ] && expected="${expected:+$expected.*}$x_reason"
        [ $tries_x = no ] && [ $tries_wayland = yes ] && expected="Wayland: [^;]*)\$"
        check "WAYLAND_DISPLAY=$wayland XDG_SESSION_TYPE=$session QT_QPA_PLATFORM=$platform DISPLAY=$display" \
          "$expected" "$@"
      done
    done
  done
done
echo "no_display: $((cases - failures)) of $cases cases gave one line and exit code 1"
[ "$failures" -eq 0 ]
