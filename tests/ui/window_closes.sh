#!/bin/sh
# Starts the program on a private X server, waits for its window by caption, closes the window
# the way a window manager would and expects the program to end with exit code 0.
# With --quiet the program must also say nothing on standard error, on its own runtime directory.
# Usage: window_closes.sh [--quiet] <send_close_request> <program> [argument...]
set -u
. "$(dirname "$0")/private_display.sh"
quiet=no
[ "$1" = --quiet ] && { quiet=yes; shift; }
close_request=$1
shift
caption='Duzevu成绩统计_辅助工具'

work=$(mktemp -d)
xvfb_pid=''
program_pid=''
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_closes: $*" >&2; exit 1; }

# The program starts only once a client of ours got in.
start_xvfb "$work"
unset QT_QPA_PLATFORM
if [ $quiet = yes ]; then
  XDG_RUNTIME_DIR="$work/runtime"
  export XDG_RUNTIME_DIR
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# The exit code lands in a file: polling a child's pid cannot tell a zombie from a live process.
( "$@" 2>"$work/program.log" &
  echo $! >"$work/pid"
  wait $!
  echo $? >"$work/status" ) &
until [ -s "$work/pid" ]; do sleep 0.05; done
program_pid=$(cat "$work/pid")

window=''
tries=0
while [ -z "$window" ]; do
  tries=$((tries + 1))
  [ $tries -le 150 ] || fail "no window captioned $caption; program said: $(cat "$work/program.log")"
  [ ! -e "$work/status" ] || fail "the program ended before showing its window: $(cat "$work/program.log"); X server: $(cat "$work/xvfb.log")"
  sleep 0.1
  window=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n 1)
done

title=$(xprop -id "$window" _NET_WM_NAME)
[ "$title" = "_NET_WM_NAME(UTF8_STRING) = \"$caption\"" ] || fail "title is $title"

"$close_request" "$window" || fail "could not send the close request"

tries=0
until [ -s "$work/status" ]; do
  tries=$((tries + 1))
  [ $tries -le 150 ] || fail "the program still runs after its window was closed"
  sleep 0.1
done
program_pid=''
status=$(cat "$work/status")
[ $status -eq 0 ] || fail "exit code $status; program said: $(cat "$work/program.log")"
[ $quiet = no ] || [ ! -s "$work/program.log" ] || fail "the program said: $(cat "$work/program.log")"
echo "window_closes: window found, closed, exit code 0"
