#!/usr/bin/env bash
# Game mode in a real terminal: two CRAM reviews and a TEST of the demo
# sampler leave three records; a visit to GAME SCORES keeps the scored test
# in OLDREPRT.REC and sets the two reviews aside in OLDREPRT.OLD, so every
# record of the session stands in one of the two files, once. "4OLD" lists
# the set-aside records after the current one. Then another file typed at
# the offer of the old one is loaded, and a TEST of a file too large for a
# game score says so before it starts.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/basics_answers.sh"
e2e_setup

RECORDS="$E2E_DIR/demo/OLDREPRT.REC"
SET_ASIDE="$E2E_DIR/demo/OLDREPRT.OLD"

# The stem of the question on the screen (row 7, after its number).
stem() { e2e_row 7 | sed -E 's/^ *[0-9]+\. //'; }

# answer_questions COUNT: answers COUNT questions right by key terms, then
# stops the review with BYE and leaves the end screen.
answer_questions() {
  local i
  for ((i = 1; i <= $1; i++)); do
    e2e_wait_for "REPORT:  Enter your own answer" || return 1
    sleep 0.2
    e2e_reply "$(key_terms_for "$(stem)")"
    e2e_wait_for "RIGHT!!" || return 1
    if ((i < $1)); then e2e_keys Enter; sleep 0.3; fi
  done
  e2e_reply "BYE"
  e2e_wait_for "Input (B)ye or press <ENTER> key to continue" || return 1
  e2e_reply "B"
}

# review MODE COUNT: from the Answering Options screen, a review in MODE
# (1 for CRAM, 3 for a Pupil TEST) answering COUNT questions, back to the
# End Menu.
review() {
  e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || return 1
  e2e_reply "$1"
  if [[ $1 == 3 ]]; then
    e2e_wait_for "Enter 1, 2, 3, or BYE?" || return 1
    e2e_keys Enter
    e2e_wait_for "Press <ENTER> key to continue or enter BYE?" || return 1
    e2e_keys Enter
  fi
  e2e_wait_for "Press the <ENTER> key to continue?" || return 1
  e2e_keys Enter
  answer_questions "$2" || return 1
}

end_menu() { e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?"; }

# The record lines of FILE (after its three heading lines), cut to their
# 101 characters (a scored line carries its score after them).
records_of() { [[ -f $1 ]] && tail -n +4 "$1" | tr -d '\r' | cut -c1-101; }

e2e_start kv --name "Ann Lee" --site "Hill School" --mode FULLGAME review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter File Number" || e2e_finish
e2e_reply 1
review 1 2 || e2e_finish
e2e_wait_for "Please enter your name, school, class, or test I.D." || e2e_finish
e2e_reply "Team Red"
e2e_wait_for "Is the above correct ([Y]/N)?" || e2e_finish
e2e_keys Enter
end_menu || e2e_finish
e2e_reply 1
review 1 1 || e2e_finish
end_menu || e2e_finish
e2e_reply 1
review 3 4 || e2e_finish
end_menu || e2e_finish

records_of "$RECORDS" | sort >"$E2E_DIR/before"
e2e_expect "three records before the visit" test "$(wc -l <"$E2E_DIR/before")" -eq 3
e2e_expect "two of them CRAM reviews" test "$(cut -c22-24 "$E2E_DIR/before" | grep -c CRM)" -eq 2
e2e_expect "no file beside it yet" test ! -e "$SET_ASIDE"

e2e_reply 4
e2e_wait_for "Game Score Quality" || e2e_finish
e2e_wait_for "Enter 1, 2, 3 or BYE?" || e2e_finish
e2e_reply BYE
end_menu || e2e_finish

# Every record of the session is in one of the two files, exactly once.
{ records_of "$RECORDS"; records_of "$SET_ASIDE"; } | sort >"$E2E_DIR/after"
e2e_expect "every record stands once in OLDREPRT.REC or OLDREPRT.OLD" cmp -s "$E2E_DIR/before" "$E2E_DIR/after"
e2e_expect "OLDREPRT.REC keeps the test alone" test "$(records_of "$RECORDS" | cut -c22-24)" = "PUP"
e2e_expect "the test carries its score" grep -qE '^ [0-9]+$' <<<"$(tail -n 1 "$RECORDS" | tr -d '\r' | cut -c103-)"
e2e_expect "OLDREPRT.OLD holds the two reviews" test "$(records_of "$SET_ASIDE" | cut -c22-24 | tr '\n' ' ')" = "CRM CRM "
e2e_expect "OLDREPRT.OLD has the heading of the records file" cmp -s <(head -n 3 "$RECORDS") <(head -n 3 "$SET_ASIDE")

# The listing shows the set-aside reviews after the current record.
e2e_reply 4OLD
e2e_wait_for "Print to (S)creen or (P)rinter?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Press the <ENTER> key for more" || e2e_finish
e2e_expect_at 4 22 "PUP"
e2e_expect_at 5 1 "Records set aside by GAME SCORES in OLDREPRT.OLD"
e2e_expect_at 6 22 "CRM"
e2e_expect_at 7 22 "CRM"
e2e_keys Enter
end_menu || e2e_finish

# The offer of the old file: another name typed there is loaded.
e2e_reply 2
e2e_wait_for "Press <ENTER> key for QUESTS" || e2e_finish
e2e_wait_for "or enter (T)est File Menu." || e2e_finish
e2e_reply "quests/SCIENCE.QST"
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_expect "the typed file is loaded" e2e_wait_for "Science" 5

# A TEST of the 64 questions of GENERAL.QST at 90 % needs 58 answers for a
# game score, more than its 50: it says so before it starts.
e2e_reply BYE
end_menu || e2e_finish
e2e_reply 2
e2e_wait_for "Enter File Number" || e2e_finish
e2e_reply 4
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 3
e2e_wait_for "Enter 1, 2, 3, or BYE?" || e2e_finish
e2e_reply 3
e2e_wait_for "This test cannot earn a game score: the file needs 58 answers." || e2e_finish
e2e_expect_at 3 20 "Selecting 50 questions at random."
e2e_reply BYE
end_menu || e2e_finish
e2e_expect "no record for the test not taken" test "$(records_of "$RECORDS" | wc -l)" -eq 1

e2e_finish
