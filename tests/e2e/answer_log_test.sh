#!/usr/bin/env bash
# The answer log in a real run: a learner answers one question of
# BASICS.QST right and stops; ANSWERS.LOG then holds its line beside the
# record, kv stats reports it, and a second run with --answer-log off adds
# nothing to the log.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/basics_answers.sh"
e2e_setup
log="$E2E_DIR/demo/ANSWERS.LOG"

# One review of BASICS.QST in CRAM: the first question answered by its key
# terms, then BYE at the continue prompt and the record labelled.
one_answer() {
  e2e_start kv --name "Ann Lee" --site "Hill School" "$@" review
  e2e_wait_for "Skip instructions" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "BASICS.QST" || e2e_finish
  e2e_reply 1
  e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
  e2e_reply 1
  e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "REPORT:" || e2e_finish
  stem=$(e2e_row 7)
  e2e_reply "$(key_terms_for "$stem")"
  e2e_wait_for "  Press <ENTER> key to continue" || e2e_finish
  e2e_expect_at 23 32 "RIGHT!!"
  e2e_reply BYE
  e2e_wait_for "Input (B)ye or press <ENTER> key to continue?" || e2e_finish
  e2e_reply B
  e2e_wait_for "Report Label" || e2e_finish
  e2e_reply "Ann"
  e2e_wait_for "Is the above correct" || e2e_finish
  e2e_reply ""
  e2e_wait_for "End Menu" || e2e_finish
  e2e_reply BYE
  e2e_wait_for "[exited]" || e2e_finish
}

one_answer
e2e_expect "the log is there" test -f "$log"
e2e_expect "its heading" test "$(head -1 "$log" | tr -d '\r')" = \
  "$(printf 'time\tname\tsite\tfile\tkey\titem\tmode\tstyle\tlevel\tverdict\tcredit\tseconds\tchosen\tjudgment')"
e2e_expect "one answer" test "$(wc -l <"$log")" -eq 2
IFS=$'\t' read -r time name site file key item mode style level verdict credit seconds chosen judgment \
  < <(sed -n 2p "$log" | tr -d '\r')
e2e_expect "a UTC time ($time)" grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$' <<<"$time"
e2e_expect "the identity lines ($name, $site)" test "$name|$site" = "Ann Lee|Hill School"
e2e_expect "the file as the catalogue names it ($file)" test "$file" = 'quests\\BASICS.QST'
e2e_expect "a key ($key)" grep -qE '^[0-9a-f]{12}$' <<<"$key"
e2e_expect "the mode, style and verdict ($mode $style $verdict)" test "$mode $style $verdict" = "CRAM Student RIGHT"
e2e_expect "no self-judgment outside a test ($judgment)" test -z "$judgment"
e2e_expect "the record beside it" grep -q "BASICS" "$E2E_DIR/demo/OLDREPRT.REC"

report=$(cd "$E2E_DIR/demo" && ASAN_OPTIONS=detect_leaks=0 "$KV_BIN_DIR/kv" stats --csv)
e2e_expect "kv stats reports the item ($report)" grep -q "^quests\\\\BASICS.QST,$item,$key,.*,1,1.000000," <<<"$report"

one_answer --answer-log off
e2e_expect "nothing more with the log off" test "$(wc -l <"$log")" -eq 2
e2e_expect "the second record" test "$(grep -c "BASICS" "$E2E_DIR/demo/OLDREPRT.REC")" -eq 2
e2e_finish
