#!/usr/bin/env bash
# From the title screen to the question file menu, file 1 loaded with its
# loading screen, the Answering Options screen, BYE to the End Menu and
# BYE back to the shell.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" review
tmux -S "$E2E_SOCKET" pipe-pane -t e2e -o "cat >> $(printf '%q' "$E2E_DIR/output.log")"
e2e_wait_for "Skip instructions" || e2e_finish
e2e_type "Y"; e2e_keys Enter

e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_expect_at 1 28 "QUESTION FILE MENU"
e2e_expect_at 3 1 " #    FILE NAME"
e2e_expect_at 3 40 "DESCRIPTION"
e2e_expect_at 24 21 "<Enter (E)dit to edit QUESTFIL.MNU>"
e2e_wait_for "Press <ENTER> key for more or Enter File Number." || e2e_finish
e2e_expect "the first entry is listed" bash -c 'grep -qE "^1   BASICS\.QST" <<<"$1"' _ "$(e2e_screen)"
e2e_expect_at 16 19 '1   quests\BASICS.QST'

e2e_type "1"; e2e_keys Enter
e2e_wait_for "Answering Options" || e2e_finish
e2e_expect_at 2 30 "Answering Options"
e2e_expect_at 6 10 "Title:          "
e2e_expect "the modes are offered" bash -c 'grep -qF "         CRAM:   sequential, error-repeating review  (1)" <<<"$1"' _ "$(e2e_screen)"
e2e_expect "typing starts on the default 1" bash -c '[[ "$1" == *" 55" ]]' _ "$(e2e_cursor)"
log=$(tr -d '\033' < "$E2E_DIR/output.log")
e2e_expect "the loading screen was shown" grep -qF "Total Free Memory:" <<<"$log"
e2e_expect "the loading screen showed the file space" grep -qF "Question File Space:" <<<"$log"
# The heading stands on the loading screen before its figures, not only on
# the Answering Options screen that follows.
before_figures=${log%%Total Free Memory:*}
e2e_expect "the loading screen showed the heading" \
  grep -qF "Basics: a quick sampler of question kinds" <<<"$before_figures"

e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish
e2e_expect_at 10 28 "Repeat Same File      (1)"
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish

e2e_finish
