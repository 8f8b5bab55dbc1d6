#!/bin/sh
# The manual page and --help name the same options, and the page carries the program's version.
# Usage: man_page_agrees.sh <scorecalc> <scorecalc.1>
# A scorecalc built for another machine runs through $SCORECALC_EMULATOR (a command and its options).
set -u
program=$1
page=$2
fail=0

# Long options as written in each: "--name", with troff's "\-" read as "-".
help_options=$(${SCORECALC_EMULATOR:-} "$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
page_options=$(sed 's/\\-/-/g' "$page" | grep -oE -- '--[a-z][a-z-]*' | sort -u)
if [ "$help_options" != "$page_options" ]; then
  echo "man_page_agrees: options differ (< --help, > manual page):" >&2
  printf '%s\n' "$help_options" >"${TMPDIR:-/tmp}/help.$$"
  printf '%s\n' "$page_options" | diff "${TMPDIR:-/tmp}/help.$$" - >&2
  rm -f "${TMPDIR:-/tmp}/help.$$"
  fail=1
fi

version=$(${SCORECALC_EMULATOR:-} "$program" --version | head -n 1 | sed 's/.* //')
grep -q "^\.TH SCORECALC 1 .*\"Score Helper $version\"" "$page" || {
  echo "man_page_agrees: the page's .TH line does not name version $version" >&2
  fail=1
}
[ $fail -eq 0 ] && echo "man_page_agrees: $(echo "$help_options" | wc -l) options, version $version"
exit $fail
