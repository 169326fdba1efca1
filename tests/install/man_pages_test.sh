#!/usr/bin/env bash
# The manual pages render without a warning in groff and pass mandoc's
# lint, and kv(1) names the same options as kv --help and the version of
# kv --version.
#   KV_BUILD_DIR   the build holding bin/kv (set by ctest)
#   KV_SOURCE_DIR  the source tree holding man/ (set by ctest)
set -u
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for page in "$KV_SOURCE_DIR"/man/kv.1 "$KV_SOURCE_DIR"/man/kvvr.1 "$KV_SOURCE_DIR"/man/kvtw.1 \
  "$KV_SOURCE_DIR"/man/kv-files.5; do
  [[ -f $page ]] || { fail "no page $page"; continue; }
  # Once as typeset for the terminal at 80 columns (as man shows it), once
  # for print; every warning group on.
  for device in "-Tutf8 -rLL=78n" "-Tps"; do
    warnings=$(groff -t -ww -z -man $device "$page" 2>&1)
    [[ -z $warnings ]] || fail "$(basename "$page") ($device): $warnings"
  done
  # mandoc's checks, its style hints included (a date it cannot read, say).
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint -W style "$page" 2>&1)
    [[ -z $lint ]] || fail "$lint"
  fi
done
command -v mandoc >/dev/null || echo "SKIP: mandoc is not installed, its lint did not run"

# options_of TEXT: the options that begin a line of TEXT, one a line, sorted.
options_of() { grep -oE '^ +(-[A-Za-z], )?--[a-z]+' | sed 's/^ *//' | sort -u; }
help_options=$(ASAN_OPTIONS=detect_leaks=0 "$KV_BUILD_DIR/bin/kv" --help | options_of)
page_options=$(groff -t -man -Tascii -P-cbou "$KV_SOURCE_DIR/man/kv.1" 2>/dev/null |
  sed -n '/^OPTIONS/,/^[A-Z]/p' | options_of)
[[ -n $help_options ]] || fail "kv --help names no option"
if [[ $help_options != "$page_options" ]]; then
  fail "kv --help and kv(1) name different options:"
  diff <(echo "$help_options") <(echo "$page_options")
fi

version=$(ASAN_OPTIONS=detect_leaks=0 "$KV_BUILD_DIR/bin/kv" --version)
for page in "$KV_SOURCE_DIR"/man/*.[15]; do
  grep -q "^\.TH .* \"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\" \"$version\"" "$page" ||
    fail "$(basename "$page"): .TH wants a YYYY-MM-DD date and \"$version\": $(grep '^\.TH' "$page")"
done

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
