#!/usr/bin/env bash
# A TEST of the long sample file: the self-judgment level, the sampling of
# 50 questions with its count-down, the TEST instructions and panel, then
# BYE at the first question, the end screen and the End Menu.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
# The menu shows a few entries at a time; ENTER brings more.
for ((page = 0; page < 10; page++)); do
  e2e_screen | grep -q "GENERAL.QST" && break
  e2e_keys Enter
  sleep 0.5
done
file_number=$(e2e_screen | sed -nE 's/^ *([0-9]+) +GENERAL\.QST.*/\1/p' | head -1)
e2e_expect "GENERAL.QST has a number in the menu" test -n "$file_number"
e2e_type "$file_number"
e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_type 3
e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, or BYE?" || e2e_finish
e2e_type 2
e2e_keys Enter

# More than 50 questions: 50 are drawn at random, counting down on row 10.
e2e_wait_for "Selecting 50 questions at random." || e2e_finish
e2e_expect_at 3 20 "Selecting 50 questions at random."
e2e_wait_for " 50 questions" || e2e_finish
e2e_expect_at 10 29 " 50 questions"

# After the five-second pause: the TEST instructions at 70 %.
e2e_wait_for "Press the <ENTER> key to continue?" 15 || e2e_finish
e2e_expect_at 16 3 "SCORING:  RIGHT = +.6  PASS =  0  WRONG = -1.4  starting at 70%"
e2e_keys Enter

e2e_wait_for "REPORT:" || e2e_finish
e2e_expect_at 1 35 "TESTING"
e2e_expect_at 2 69 "Score"
e2e_expect_at 3 69 " 70 %"
e2e_expect_at 4 34 " Student"
e2e_expect_at 7 1 "   1. "
e2e_expect_at 21 1 "REPORT:  Enter your own answer, press <O>, or press <ENTER> key to pass"

# BYE at the REPORT prompt: the end screen counts no answers.
e2e_type BYE
e2e_keys Enter
e2e_wait_for "End of test with" || e2e_finish
e2e_expect_at 10 20 "End of test with 0 answers."
e2e_expect_at 12 20 "Input (B)ye or press <ENTER> key to continue?"
e2e_expect_cursor 12 66
e2e_type B
e2e_keys Enter

# The review is recorded under the label asked once, then the End Menu.
e2e_wait_for "Report Label" || e2e_finish
e2e_type "Ann"
e2e_keys Enter
e2e_wait_for "Is the above correct" || e2e_finish
e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish
e2e_expect_at 21 24 "Enter 1, 2, 3, 4, 5, 6, or BYE?"
e2e_expect "the record names the test" grep -q "GENERAL" "$E2E_DIR/demo/OLDREPRT.REC"

e2e_type BYE
e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish
e2e_finish
