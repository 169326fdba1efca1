#!/usr/bin/env bash
# The reports of a review in a real terminal: a CRAM review of the demo
# sampler asks for the label and leaves its record in OLDREPRT.REC; End
# Menu choice 3 shows the graph and then the report, choice 4 lists the
# record. In game mode a test leaves a record that GAME SCORES ranks and
# writes back scored.
source "$(dirname "$0")/lib.sh"
e2e_setup

RECORDS="$E2E_DIR/demo/OLDREPRT.REC"

# The stem of the question on the screen (row 7, after its number).
stem() { e2e_row 7 | sed -E 's/^ *[0-9]+\. //'; }

# A right answer to each question of BASICS.QST, typed as a learner would.
answer_for() {
  case "$1" in
    *planet*) echo "Jupiter" ;;
    *ocean*) echo "Pacific" ;;
    *gas*) echo "carbon dioxide" ;;
    *Sound*) echo "FALSE" ;;
    *hexagon*) echo "six" ;;
    *doubled*) local n; n=$(sed -E 's/.*What is (-?[0-9]+) doubled.*/\1/' <<<"$1"); echo $((n * 2)) ;;
    *insect*) echo "6" ;;
    *metal*) echo "mercury" ;;
    *) echo "" ;;
  esac
}

# answer_questions COUNT: answers COUNT questions right, then stops the
# review with BYE and leaves the end screen.
answer_questions() {
  local i
  for ((i = 1; i <= $1; i++)); do
    e2e_wait_for "REPORT:  Enter your own answer" || return 1
    sleep 0.2
    e2e_type "$(answer_for "$(stem)")"
    e2e_keys Enter
    e2e_wait_for "RIGHT!!" || return 1
    if ((i < $1)); then e2e_keys Enter; sleep 0.3; fi
  done
  e2e_type "BYE"
  e2e_keys Enter
  e2e_wait_for "Input (B)ye or press <ENTER> key to continue" || return 1
  e2e_type "B"
  e2e_keys Enter
}

# give_label TEXT: answers the Report Label screen.
give_label() {
  e2e_wait_for "Please enter your name, school, class, or test I.D." || return 1
  e2e_expect_at 7 30 "Report Label"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_for "Is the above correct ([Y]/N)?" || return 1
  e2e_expect_at 15 20 "$1"
  e2e_keys Enter
}

# --- A CRAM review, its record, the graph and report, the listing.
e2e_start kv --name "Ann Lee" --site "Hill School" --mode LOCAL review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter File Number" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
answer_questions 2 || e2e_finish
give_label "Class 7B" || e2e_finish
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?" || e2e_finish

e2e_expect "OLDREPRT.REC holds its heading and one record" test "$(wc -l <"$RECORDS")" -eq 4
e2e_expect "the heading names the learner" grep -q "^Ann Lee     Hill School" "$RECORDS"
record=$(sed -n 4p "$RECORDS" | tr -d '\r')
e2e_expect "the record is 101 characters" test "${#record}" -eq 101
e2e_expect "the record is a CRAM of BASICS.QST" test "${record:0:24}" = "  2   8 BASICS.QST   CRM"
e2e_expect "the record carries the label" test "${record:82:8}" = "Class 7B"

e2e_type "3"; e2e_keys Enter
e2e_wait_for "Print to (S)creen, (F)ile, or (P)rinter?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Progress Trend Line with  2  Right and  0  Wrong" || e2e_finish
e2e_wait_for "Press <ENTER> key for more?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Quantity and Quality Report" || e2e_finish
e2e_keys Enter
e2e_wait_for "Quantity and Quality of Learning" || e2e_finish
e2e_wait_for "for: Class 7B" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?" || e2e_finish

e2e_type "4"; e2e_keys Enter
e2e_wait_for "Print to (S)creen or (P)rinter?" || e2e_finish
e2e_expect_at 5 42 "S"
e2e_keys Enter
e2e_wait_for "Press the <ENTER> key for more" || e2e_finish
e2e_expect_at 1 1 "Ann Lee     Hill School"
e2e_expect_at 2 1 "COM TOT Review Name  MOD TOT %RT %SC"
e2e_expect_at 4 1 "${record:0:80}"
e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?" || e2e_finish
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

# --- Game mode: a PUPIL test of four right answers earns a game score.
e2e_start kv --name "Ann Lee" --site "Hill School" --mode FULLGAME review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter File Number" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_type "3"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, or BYE?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Press <ENTER> key to continue or enter BYE?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
answer_questions 4 || e2e_finish
give_label "Team Red" || e2e_finish
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?" || e2e_finish
e2e_expect "the test record was appended" test "$(wc -l <"$RECORDS")" -eq 5

e2e_type "4"; e2e_keys Enter
e2e_wait_for "Game Score Quality" || e2e_finish
e2e_wait_for "BYE?" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Print to (S)creen or (P)rinter?" || e2e_finish
e2e_keys Enter
e2e_wait_for "ALL GAME SCORES" || e2e_finish
e2e_expect_at 4 1 "   1"
e2e_expect_at 4 22 "Team Red"
e2e_expect_at 4 61 "PUP"
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Game Score Quality" || e2e_finish
e2e_wait_for "BYE?" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, or BYE?" || e2e_finish

# Written back: only the test record is kept, carrying its score.
e2e_expect "only the scored test record is kept" test "$(wc -l <"$RECORDS")" -eq 4
scored=$(sed -n 4p "$RECORDS" | tr -d '\r')
e2e_expect "the kept record is the PUP test" test "${scored:21:3}" = "PUP"
e2e_expect "the score stands from column 103" grep -qE '^ [0-9]+$' <<<"${scored:102}"

e2e_finish
