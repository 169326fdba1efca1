#!/usr/bin/env bash
# The question file in use goes from the review program to the write
# program and back: a file loaded in kvvr is the default of kvtw's data
# file prompt, found on disk whatever the letter case of the handed name,
# and after kvtw's reply 6 the review program offers it again.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Answering Options" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish
e2e_type "5"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

# Select and pool: its title is tabbed onto row 3, so after its three rules
# the file prompt stands on row 20 and the handed-over file, in capitals,
# on row 21 at column 40 under the cursor.
e2e_type "2"; e2e_keys Enter
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_expect_at 20 14 'Enter path and file name: \PATH\XXXXXXXX.XXX (or BYE)'
e2e_expect_at 21 38 '? QUESTS\BASICS.QST'
e2e_expect_cursor 21 40

# The handed name says QUESTS where the folder on disk is quests: the file
# is found all the same.
e2e_keys Enter
e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
e2e_expect_at 4 10 'File Name:      S\BASICS.QST'
e2e_expect_at 8 10 'Title:          Basics: a quick sampler of question kinds'
e2e_keys Enter
e2e_wait_for "Items to select from." || e2e_finish
e2e_expect "the loading screen counts the items" bash -c 'grep -q "^               8 Items to select from\." <<<"$1"' _ "$(e2e_screen)"
e2e_wait_for "Enter 1, 2, or BYE" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

# Back to the review program, which offers the same file.
e2e_type "6"; e2e_keys Enter
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for 'Press <ENTER> key for QUESTS\BASICS.QST' || e2e_finish

e2e_finish
