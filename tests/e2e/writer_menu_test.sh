#!/usr/bin/env bash
# The write and edit program started from the launcher's command line: its
# main menu drawn from KVTW.MNU, the three instruction pages, and Bye back
# to the shell.
source "$(dirname "$0")/lib.sh"
e2e_setup

rule() { printf '─%.0s' $(seq 1 "$1"); }
# menu_line K: line K of the shipped KVTW.MNU without its line end.
menu_line() { sed -n "${1}p" "$KV_DATA_DIR/KVTW.MNU" | tr -d '\r'; }

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_expect_at 2 28 "VELLICOR SOFTWARE"
e2e_expect_at 3 30 "Write and Edit"
e2e_expect_at 5 1 "$(rule 80)"
for row in 6 7 8; do
  e2e_expect_at "$row" 34 "$(menu_line $((176 + row - 6)))"
done
for row in $(seq 9 21); do
  e2e_expect_at "$row" 20 "$(menu_line $((179 + row - 9)))"
done
e2e_expect_at 22 1 "$(rule 79)"
e2e_expect_at 23 1 "                  Enter 1, 2, 3, 4, 5, 6, 7 or BYE ?"
e2e_expect_cursor 23 54

# An empty reply: the instruction pages in turn, then the menu again.
for title in 1 22 43; do
  e2e_keys Enter
  e2e_wait_for "$(menu_line "$title")" || e2e_finish
  e2e_expect_at 1 32 "$(menu_line "$title")"
  e2e_expect_at 2 1 "$(rule 79)"
  e2e_expect_at 3 10 "$(menu_line $((title + 1)))"
  e2e_expect_at 21 10 "$(menu_line $((title + 19)))"
  e2e_expect_at 22 1 "$(rule 79)"
  e2e_expect_at 23 10 "Enter 1 to 8 or Press <ENTER> key to continue menu?"
done
e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

# Bye leaves for the launcher, which was started for this one program and
# so returns to the shell.
e2e_type "Bye"
e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish

e2e_finish
