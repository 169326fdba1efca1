#!/usr/bin/env bash
# The review program on a terminal whose locale is not UTF-8 (LANG=C): the
# screens of code page 437 come as before with nothing added, and the first
# stem in letters beyond the terminal's character set brings, once, the
# notice on the last row that they cannot be shown.
source "$(dirname "$0")/lib.sh"
e2e_setup
notice="Characters beyond this terminal's character set cannot be shown."

e2e_start env LANG=C LC_ALL=C KV_RANDOM_SEED=1 kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_expect "the title screen has no notice" test -z "$(e2e_row 25 | tr -d ' ')"
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_expect "the file menu has no notice" test -z "$(e2e_row 25 | tr -d ' ')"
e2e_reply 6
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 1
e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
e2e_expect "no notice before the first stem" test -z "$(e2e_row 25 | tr -d ' ')"
e2e_keys Enter
# With this seed the first stem is the Japanese one.
e2e_wait_for "REPORT:" || e2e_finish
e2e_wait_for "$notice" || e2e_finish
e2e_expect_at 25 1 "$notice"
e2e_expect "the stem's letters are stood in for, as before" \
  env LC_ALL=C grep -q '^   1\. [ -~]*? ?' <<<"$(e2e_row 7)"
e2e_expect "the notice is said once" test "$(e2e_screen | grep -cF "$notice")" -eq 1
# The options shown next (in the same letters) leave it there.
e2e_reply "Fuji"
e2e_wait_for "VISUALIZED" || e2e_finish
e2e_expect_at 25 1 "$notice"
e2e_finish
