# Sourced by the scripts that run Windows programs under Wine: a failure's message says how the
# run ended and what it printed last, so that a failure is never silent.

# How a run ended: its exit status, a time-out (LIMIT: the seconds it was given) or a signal.
ended() {  # ended STATUS [LIMIT]
  local status=$1 limit=${2:-}
  if [ "$status" -eq 124 ]; then
    echo "timed out${limit:+ after $limit s}"
  elif [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
    echo "killed by signal $((status - 128)) ($(kill -l $((status - 128)) 2>/dev/null || echo '?'))"
  else
    echo "exit $status"
  fi
}

# Says why a run failed: how it ended and the last lines of its log.
explain() {  # explain STATUS LOG [LIMIT]
  if [ -s "$2" ]; then
    echo "    $(ended "$1" "${3:-}"); its last lines:"
    tr -d '\r' <"$2" | tail -n 12 | sed 's/^/    | /'
  else
    echo "    $(ended "$1" "${3:-}"); it printed nothing"
  fi
}
