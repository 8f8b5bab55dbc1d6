#!/usr/bin/env bash
# Start-up of the window against the toolkit's floor, side by side under one Xvfb: RUNS
# alternating runs of each, one line "<program> <map milliseconds> <peak kilobytes>" a run.
# A third program, the floor showing a line of Chinese text, tells how much of the difference is
# the CJK font alone.
# Usage: bench/startup.sh BUILD_DIR RUNS OUTPUT
set -euo pipefail
build="$1" runs="$2" output="$3"
floor="$build/bench/qt_floor" window="$build/ui/scorehelper" timer="$build/bench/map_timer"
for program in "$floor" "$window" "$timer"; do
  [ -x "$program" ] || { echo "startup: $program is not built" >&2; exit 1; }
done

# -displayfd picks a free display and writes its number once the server accepts clients.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for ((wait = 0; wait < 100; wait++)); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "startup: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display_number="$(tr -dc 0-9 <"$display_file")"
[ -n "$display_number" ] || { echo "startup: Xvfb gave no display number" >&2; exit 1; }
runtime_dir="$(mktemp -d)"
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$display_file" "$runtime_dir"' EXIT
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime_dir"
cjk_label="目标总评成绩"

: >"$output"
"$timer" 300 "$floor" >/dev/null  # one unmeasured run of each warms the page cache
"$timer" 300 "$window" >/dev/null
for ((i = 0; i < runs; i++)); do
  echo "qt_floor $("$timer" 300 "$floor")" >>"$output"
  echo "scorehelper $("$timer" 300 "$window")" >>"$output"
  echo "qt_floor_cjk $("$timer" 300 "$floor" "$cjk_label")" >>"$output"
done
