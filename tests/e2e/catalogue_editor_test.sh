#!/usr/bin/env bash
# The catalogue editor from the question file menu: "E", change the common
# path, add an entry, pass the end, and find the new entry in the menu.
source "$(dirname "$0")/lib.sh"
e2e_setup

# The file of the entry that will be added.
cp "$E2E_DIR/demo/quests/BASICS.QST" "$E2E_DIR/demo/quests/NEWFILE.QST"

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_wait_for "Enter File Number" || e2e_finish
e2e_type "E"; e2e_keys Enter
e2e_wait_for "Edit the Common Path or press <ENTER> to continue." || e2e_finish

# The common path "quests\" becomes "quests/" (both separate folders).
e2e_keys End BSpace
e2e_type "/"
e2e_keys Enter
e2e_wait_for "The Path and File Name are on the First Line" || e2e_finish

# Step over the existing entries to the extra empty one, and add there.
for ((i = 0; i < 20; i++)); do
  if e2e_screen | grep -qF "Enter (A)dd or press <ENTER> to continue."; then break; fi
  e2e_keys Enter
  sleep 0.2
done
e2e_wait_for "Enter (A)dd or press <ENTER> to continue." || e2e_finish
e2e_type "A"; e2e_keys Enter
e2e_wait_for "The <ENTER> Key has Three Actions" || e2e_finish
e2e_type "NEWFILE.QST"; e2e_keys Down
e2e_type "Added from the editor"; e2e_keys Down
e2e_type "in the end-to-end run"
e2e_keys Down Down Down Down Enter
e2e_wait_for "<<<FORMATTED>>>" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter (A)dd or press <ENTER> to continue." || e2e_finish
e2e_keys Enter

# Back at the menu, which lists the catalogue as written.
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
for ((i = 0; i < 20; i++)); do
  if e2e_screen | grep -qF "NEWFILE.QST"; then break; fi
  e2e_keys Enter
  sleep 0.2
done
e2e_wait_for "NEWFILE.QST" || e2e_finish
e2e_expect "the new entry and its description are listed" \
  bash -c 'grep -qE "^[0-9]+ +NEWFILE\.QST +Added from the editor in the end-to-end" <<<"$1"' _ "$(e2e_screen)"
e2e_expect "the full name on row 16 uses the new common path" \
  bash -c 'grep -qF "quests/NEWFILE.QST" <<<"$1"' _ "$(e2e_row 16)"
catalogue=$(cat "$E2E_DIR/demo/QUESTFIL.MNU")
e2e_expect "QUESTFIL.MNU holds the new common path" grep -qF $'COMMON PATH:  quests/\r' <<<"$catalogue"
e2e_expect "QUESTFIL.MNU holds the new entry" grep -qF $'NEWFILE.QST\r' <<<"$catalogue"
e2e_expect "no line of QUESTFIL.MNU ends in a blank" bash -c '! grep -qF "$2" <<<"$1"' _ "$catalogue" $' \r'

# The new entry opens by its number.
number=$(e2e_screen | grep -oE "^[0-9]+ +NEWFILE\.QST" | grep -oE "^[0-9]+")
e2e_type "$number"; e2e_keys Enter
e2e_wait_for "Answering Options" || e2e_finish
e2e_expect_at 6 10 "Title:          Basics: a quick sampler of question kinds"

e2e_finish
