#!/usr/bin/env bash
# The launcher starts the review program, whose title screen shows the
# identity lines and the edition; with an empty name the launcher's menu
# appears instead.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" --mode FULLGAME review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_expect_at 6 27 "MAROVEL"
e2e_expect_at 8 22 "Quantity and Quality of Learning"
e2e_expect_at 9 1 "$(printf '─%.0s' {1..79})"
e2e_expect_at 20 1 "$(printf '─%.0s' {1..79})"
e2e_expect_at 13 22 "Ann Lee"
e2e_expect_at 15 32 "Hill School"
e2e_expect_at 16 32 "GAMES version"
e2e_expect_at 21 1 "                     Skip instructions, [Y] or (N)? Y"
e2e_expect_cursor 21 53
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

e2e_start kv --name "" --site "Hill School" review
e2e_wait_for "Start the review program" || e2e_finish
e2e_expect "no title screen with an empty name" bash -c '! grep -q "Skip instructions" <<<"$1"' _ "$(e2e_screen)"

e2e_finish
