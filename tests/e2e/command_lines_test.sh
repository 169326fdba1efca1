#!/usr/bin/env bash
# The command lines of the three programs: --help and --version (and their
# short forms) answer on the standard output and exit 0 without touching
# the terminal; a wrong command line gives its error and a hint on the
# standard error and exits 2.
#   KV_BIN_DIR  folder of kv, kvvr, kvtw (set by ctest)
source "$(dirname "$0")/lib.sh"
e2e_setup
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} TERM=xterm-256color
version=$("$KV_BIN_DIR/kv" --version | sed 's/^kv //')

# expect STATUS STREAM FIRST_LINE PROGRAM ARGUMENTS...: the program, run
# with its input and output away from any terminal, exits with STATUS and
# writes FIRST_LINE first on STREAM (out or err) and nothing on the other.
expect() {
  local status=$1 stream=$2 first=$3 program=$4 got quiet
  shift 4
  (cd "$E2E_DIR/demo" && "$KV_BIN_DIR/$program" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null)
  got=$?
  local what="$program $*"
  [[ $stream == out ]] && quiet=err || quiet=out
  e2e_expect "$what: exit status $got, not $status" test "$got" -eq "$status"
  e2e_expect "$what: first line of std$stream: '$(head -1 "$E2E_DIR/$stream" | cat -v)'" \
    test "$(head -1 "$E2E_DIR/$stream")" = "$first"
  e2e_expect "$what: nothing on std$quiet" test ! -s "$E2E_DIR/$quiet"
  e2e_expect "$what: no terminal control sent" test "$(tr -cd '\033' <"$E2E_DIR/out" | wc -c)" -eq 0
  if [[ $stream == err ]]; then
    e2e_expect "$what: the error is followed by the hint only" \
      test "$(sed -n '2,$p' "$E2E_DIR/err")" = "Try '$program --help' for more information."
  fi
}

for program in kv kvvr kvtw; do
  expect 0 out "$program $version" $program --version
  expect 0 out "$program $version" $program -V
  expect 2 err "$program: unknown option \"--bogus\"" $program --bogus
  expect 2 err "$program: unknown option \"-x\"" $program -x
  expect 2 err "$program: --help takes no value" $program --help=yes
done
expect 0 out "Usage: kv [OPTIONS] [review | write]" kv --help
expect 0 out "Usage: kv [OPTIONS] [review | write]" kv -h
expect 0 out "kv $version" kv --name A write --version
expect 2 err "kv: --name needs a value" kv --name
expect 2 err "kv: --site needs a value" kv review --site
expect 2 err "kv: --mode takes LOCAL, BBS, BBSGAME or FULLGAME, not \"BSS\"" kv --mode BSS review
expect 2 err "kv: --mode takes LOCAL, BBS, BBSGAME or FULLGAME, not \"\"" kv --mode= review
expect 2 err "kv: unknown argument \"reveiw\"" kv reveiw
# The identity lines go to the report records, which keep code page 437.
expect 2 err "kv: --name takes letters the records can hold (code page 437), not \"Ωμέγα\"" \
  kv --name Ωμέγα --site Hill review
# A saved name they cannot hold starts no program: it is an error that says
# where it was found.
mkdir -p "$XDG_CONFIG_HOME/kv"
printf 'name=%%CE%%A9%%CE%%BC%%CE%%AD%%CE%%B3%%CE%%B1\nsite=Hill\n' >"$XDG_CONFIG_HOME/kv/settings"
(cd "$E2E_DIR/demo" && "$KV_BIN_DIR/kv" review >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null)
e2e_expect "kv review with a saved name the records cannot hold exits 1" test $? -eq 1
e2e_expect "kv review names the saved name it cannot take: '$(cat "$E2E_DIR/err")'" test "$(cat "$E2E_DIR/err")" = \
  "kv: the records cannot hold the letters of the name saved in $XDG_CONFIG_HOME/kv/settings; give another in the menu or with --name and --site"
rm "$XDG_CONFIG_HOME/kv/settings"
for program in kvvr kvtw; do
  expect 0 out "Usage: $program [--help | --version]" $program --help
  expect 0 out "Usage: $program [--help | --version]" $program -h
  # The programs take no settings on their command line: kv hands them over.
  expect 2 err "$program: unknown option \"--mode\"" $program --mode BBS
  expect 2 err "$program: unknown argument \"QUIZ.QST\"" $program QUIZ.QST
done
e2e_expect "kv --version is the version of the manual pages" \
  grep -q "\"kv $version\"" "$KV_DATA_DIR/../man/kv.1"

# In a real terminal the answer stands on the terminal's own screen: the
# program ends at once and never takes the screen over.
for program in kv kvvr kvtw; do
  e2e_start $program --help
  e2e_wait_for "[exited]" 10 || continue
  e2e_expect "$program --help shows its usage on the terminal" grep -qE -- "--version +show the version" <(e2e_screen)
  tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
done

e2e_finish
