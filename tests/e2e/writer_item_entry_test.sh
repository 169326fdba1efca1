#!/usr/bin/env bash
# Item entry in the write program: main-menu reply 1 with a new file, its
# heading, a multiple-choice and a true/false item typed in the Question
# Data Editor, BYE asking first and "N", "S" writing the file by the
# writing rules with its closing line in sight; then reply 6 hands over to the
# review program, which loads the new file by its typed name and asks the
# question.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_reply 1
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_reply NEW.QST

e2e_wait_for "Title?" || e2e_finish
e2e_expect_at 3 15 "NEW.QST is a NEW FILE"
e2e_reply "Birds"
e2e_wait_for "Author, Date?" || e2e_finish
e2e_reply "B. Writer 02-03-2026"
e2e_wait_for "Comments?" || e2e_finish
e2e_reply "Chapter two"
e2e_wait_for "Is the above heading correct (Y/N)?" || e2e_finish
e2e_reply y

e2e_wait_for "Question Data Editor" || e2e_finish
e2e_expect_at 1 1 " ------- Enter item # 1 or press <ESC> to discard an unfinished item. -------"
e2e_expect_at 2 28 "Question Data Editor"
e2e_expect_at 4 1 "<Q1>"
e2e_expect_at 10 1 "<W4>"
e2e_expect_at 23 10 "<Q1>  QUESTION stem"
e2e_expect_at 24 7 "Active Keys: Arrows  Home End  BackSpace Delete  Insert  Enter"
e2e_expect_cursor 4 7

# The stem, R1, an empty R2, three wrong answers; Enter after each field
# goes to the next empty line, and Enter on the empty W4 line ends the item.
for field in "Which bird cannot fly?" "Penguin" "" "Eagle" "Swallow" "Robin" ""; do
  [[ -n $field ]] && e2e_type "$field"
  e2e_keys Enter
  sleep 0.1
done
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again" || e2e_finish

# Enter at the prompt: item # 2, a true/false item (R1 TRUE, W1 FALSE).
e2e_keys Enter
e2e_wait_for "Enter item # 2" || e2e_finish
for field in "Penguins live in the south" "TRUE" "" "FALSE" "" "" ""; do
  [[ -n $field ]] && e2e_type "$field"
  e2e_keys Enter
  sleep 0.1
done
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again" || e2e_finish
# BYE with the two items not saved asks first; N keeps the task going.
e2e_reply BYE
e2e_wait_for " 2 items not saved.  Leave without saving (Y/N)?" || e2e_finish
e2e_reply N
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again" || e2e_finish
e2e_reply S
# The closing line stays in sight before the main menu comes.
e2e_wait_for " 2 Items in data file  NEW.QST" || e2e_finish
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

printf '%s\r\n' "Birds" "B. Writer 02-03-2026" "Chapter two" "Which bird cannot fly? " "" "Penguin" "" \
  "Eagle" "Swallow" "Robin" "" \
  "Penguins live in the south " "" "TRUE" "" "FALSE" "" "" "" >"$E2E_DIR/expected.qst"
e2e_expect "NEW.QST holds the heading and the two items by the writing rules" \
  cmp "$E2E_DIR/expected.qst" "$E2E_DIR/demo/NEW.QST"

# The review program offers the new file; at its question file menu the
# file is loaded by its typed name, and its question is asked.
e2e_reply 6
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "Press <ENTER> key for NEW.QST" || e2e_finish
e2e_reply T
e2e_wait_for "Enter File Number" || e2e_finish
e2e_reply NEW.QST
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 2
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
# PRACTICE draws at random: question 1 is either of the two.
e2e_wait_for "REPORT:" || e2e_finish
e2e_expect "question 1 is one of the file's items" \
  bash -c 'grep -qE "1\. (Which bird cannot fly\?|Penguins live in the south)" <<<"$1"' _ "$(e2e_screen)"

e2e_finish
