# Sourced by the window tests' scripts: waiting for a server, and a private X server of their own.

# wait_until WHAT LOG COMMAND...: runs COMMAND every 0.1 s until it succeeds; after 10 s says
# that WHAT did not happen, with LOG, and exits 1.
wait_until() {
  _what=$1 _log=$2
  shift 2
  _tries=0
  until "$@" >/dev/null 2>&1; do
    _tries=$((_tries + 1))
    [ $_tries -le 100 ] || { echo "${0##*/}: $_what: $(cat "$_log")" >&2; exit 1; }
    sleep 0.1
  done
}

# start_xvfb WORK: a private X server in folder WORK that already let a client in; sets DISPLAY
# and xvfb_pid. -displayfd: the server picks a free display number and writes it to fd 3.
# -noreset: the program's display check is a client that comes and goes first, and a server
# that resets when its last client leaves has now and then turned the next one away.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 800x600x24 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  wait_until "Xvfb did not start" "$1/xvfb.log" test -s "$1/display"
  DISPLAY=":$(head -n 1 "$1/display")"
  export DISPLAY
  wait_until "X display $DISPLAY does not answer" "$1/xvfb.log" xdpyinfo
}
