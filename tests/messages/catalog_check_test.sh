#!/bin/bash
# The catalog check names each message a catalog lacks, leaves untranslated or no longer needs,
# and fails on them; the fixture has one of each beside one that is fine.
set -uo pipefail
check=$1
fixture=$2
output=$(python3 "$check" "$fixture")
status=$?
fail() { echo "catalog_check_test: $1"; echo "$output"; exit 1; }
[ $status -eq 1 ] || fail "exit status $status, not 1"
for line in \
  "resources/po/zh_CN.po: message missing from the catalog: '%1 missing row'" \
  "resources/po/zh_CN.po: message untranslated or fuzzy in the catalog: 'untranslated'" \
  "resources/po/zh_CN.po: message no longer in the code but still in the catalog: 'gone from the code'"; do
  grep -qxF "$line" <<<"$output" || fail "no line: $line"
done
grep -q "'translated'" <<<"$output" && fail "a translated message was reported"
[ "$(grep -c '^resources/po/' <<<"$output")" -eq 3 ] || fail "more than the three problems reported"
echo "catalog_check_test: passed"
