#!/usr/bin/env bash
# A question whose stem has more than 900 characters, as quotation items
# have, asked in PRACTICE down every answering style. At every prompt each
# row of the screen is checked: the panel in rows 1 to 5 with the current
# style label on row 4, the stem from row 7 (a page at a time at first,
# then cut to the first rows the options leave it, with " ..."), the
# options whole below it and never over it, nothing else down to row 19,
# and the rule on row 20.
source "$(dirname "$0")/lib.sh"
e2e_setup

sentence="The river ran past the mill and under the old stone bridge, where the children of the village came every summer to watch the boats go down to the sea."
stem=""
while ((${#stem} < 900)); do stem+="$sentence "; done
stem+="From which book are these lines taken?"
answers=("The Mill on the Floss" "Great Expectations" "Middlemarch" "Silas Marner" "Bleak House")
printf '%s\r\n' "Quotations" "Tests, 2026" "One long question" "$stem" "" "${answers[0]}" "" \
  "${answers[@]:1}" >"$E2E_DIR/demo/LONG.QST"

rule=$(printf '─%.0s' {1..79})

fail() {
  echo "FAIL: $1"
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Rows of the settled screen, trailing blanks removed, in the array `shown`
# (shown[1] is row 1).
capture() {
  e2e_settled_screen "$E2E_DIR/screen"
  mapfile -t shown < <(sed 's/ *$//' "$E2E_DIR/screen")
  shown=("" "${shown[@]}")
}

# check_frame LABEL: the panel rows as on the first page, the label alone on
# row 4 and the rule on row 20.
check_frame() {
  local row
  for row in 1 2 3 5; do
    [[ ${shown[row]} == "${panel[row]}" ]] || fail "$1: panel row $row is '${shown[row]}'"
  done
  [[ ${shown[4]} == "$(printf '%33s%s' '' "$1" | sed 's/ *$//')" ]] ||
    fail "$1: row 4 is '${shown[4]}'"
  [[ ${shown[20]} == "$rule" ]] || fail "$1: row 20 is '${shown[20]}'"
}

is_answer() {
  local answer
  for answer in "${answers[@]}"; do [[ $1 == "$answer" ]] && return 0; done
  return 1
}

# check_options LABEL VISUALIZED: rows 7 to 19 hold the stem's first rows
# (or VISUALIZED), one empty row, four whole options one to a row, and
# empty rows.
check_options() {
  local label=$1 row=7 k=0 seen=" " text
  if [[ $2 == yes ]]; then
    [[ ${shown[7]} == "                 VISUALIZED" ]] || fail "$label: row 7 is '${shown[7]}'"
    row=8
    while ((row <= 19)) && [[ -z ${shown[row]} ]]; do row=$((row + 1)); done
  else
    while ((row <= 19)) && [[ -n ${shown[row]} ]]; do
      text=${shown[row]}
      if [[ $text != "${stem_rows[k]}" && $text != "${stem_rows[k]} ..." ]]; then
        fail "$label: row $row is '$text', not stem row $((k + 1)) '${stem_rows[k]}'"
      fi
      row=$((row + 1)) k=$((k + 1))
    done
    ((k == 7)) || fail "$label: $k stem rows, not the 7 the options leave"
    ((k == ${#stem_rows[@]})) || [[ ${shown[row - 1]} == *" ..." ]] ||
      fail "$label: the cut stem does not end in ' ...'"
    row=$((row + 1))  # the empty row
  fi
  local options=0
  while ((row <= 19)) && [[ -n ${shown[row]} ]]; do
    text=${shown[row]:9}
    [[ ${shown[row]:0:6} == "      " ]] || fail "$label: row $row does not start at column 7"
    is_answer "$text" || fail "$label: row $row is not a whole option: '${shown[row]}'"
    [[ $seen == *" $text "* ]] && fail "$label: '$text' is shown twice"
    seen+="$text "
    options=$((options + 1)) row=$((row + 1))
  done
  ((options == 4)) || fail "$label: $options options shown, not 4"
  for (( ; row <= 19; row++)); do
    [[ -z ${shown[row]} ]] || fail "$label: row $row is '${shown[row]}', not empty"
  done
}

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter File Number" || e2e_finish
e2e_reply LONG.QST
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 2
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter

# The first page: the numbered stem in rows 7 to 18.
e2e_wait_for "Press <ENTER> key for more of the question?" || e2e_finish
capture
panel=("${shown[@]}")
check_frame " Student "
[[ ${shown[7]} == "   1. The river ran past the mill"* ]] || fail "row 7 is '${shown[7]}'"
stem_rows=("${shown[@]:7:12}")
for row in {7..18}; do [[ -n ${shown[row]} ]] || fail "first page: row $row is empty"; done
[[ -z ${shown[19]} ]] || fail "first page: row 19 is '${shown[19]}'"
e2e_keys Enter

# The rest at the REPORT prompt, over the first page, under the question's
# number and first row.
e2e_wait_for "REPORT:" || e2e_finish
capture
check_frame " Student "
[[ ${shown[7]} == "${stem_rows[0]} ..." ]] || fail "REPORT: row 7 is '${shown[7]}'"
row=8
while ((row <= 19)) && [[ -n ${shown[row]} ]]; do stem_rows+=("${shown[row]}"); row=$((row + 1)); done
[[ ${stem_rows[-1]} == *"these lines taken?" ]] ||
  fail "the last page does not end the stem: '${stem_rows[-1]}'"
for (( ; row <= 19; row++)); do [[ -z ${shown[row]} ]] || fail "REPORT: row $row is '${shown[row]}'"; done
((${#stem_rows[@]} > 13)) || fail "the stem takes ${#stem_rows[@]} rows"

e2e_reply ""
e2e_wait_for "EDIT: Copy at least 5 characters" || e2e_finish
capture
check_frame " Scholar "
check_options " Scholar " yes

for step in "FALSIFIY: Select one|Scientist" "EDUCATED GUESS:|  Pupil  " "RANDOM GUESS:|Tourist"; do
  e2e_reply ""
  e2e_wait_for "${step%%|*}" || e2e_finish
  label=${step#*|}
  [[ $label == Tourist ]] && label=" Tourist "
  capture
  check_frame "$label"
  check_options "$label" no
done

e2e_finish
