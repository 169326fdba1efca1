#!/usr/bin/env bash
# The write program's listing task (main-menu reply 3) in a real terminal:
# a shipped question file listed in full to a text file, then as cram notes
# on the screen, where BYE at the first pause goes back to the main menu.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

e2e_type "3"; e2e_keys Enter
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_type 'quests\BASICS.QST'; e2e_keys Enter
e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
e2e_keys Enter
e2e_wait_for "Print (E)ntire item or (C)ram notes" || e2e_finish
e2e_keys Enter
e2e_wait_for "Print to (S)creen, (F)ile, or (P)rinter" || e2e_finish
e2e_type "F"; e2e_keys Enter
e2e_wait_for "Name for new text file: XXXXXXXX.XXX" || e2e_finish
# Four bad names scroll the screen; the main menu drawn after that must
# replace every row the terminal shows, not be drawn over rows it misplaced.
for tries in 1 2 3 4; do
  e2e_type 'nodir\x.txt'; e2e_keys Enter
  for ((i = 0; i < 200; i++)); do
    (($(e2e_screen | grep -c "Bad file name") >= (tries < 4 ? tries : 3))) && break
    sleep 0.05
  done
done
sleep 0.3
e2e_type "LIST.TXT"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_expect "the main menu after the scrolled screen keeps its title row clean" \
  test "$(e2e_row 2 | sed 's/ *$//')" == "$(printf '%27s' '')VELLICOR SOFTWARE"
e2e_expect "the main menu after the scrolled screen has an empty row 4" test -z "$(e2e_row 4 | tr -d ' ')"

list="$E2E_DIR/demo/LIST.TXT"
# first_line_is FILE TEXT: the file's first line is TEXT with CR LF.
first_line_is() { [[ "$(head -n 1 "$1")" == "$2"$'\r' ]]; }
# ends_with FILE BYTES: the file's last bytes are exactly BYTES.
ends_with() { tail -c "${#2}" "$1" | cmp -s - <(printf '%s' "$2"); }
e2e_expect "the listing names the file and its kind" \
  first_line_is "$list" '     File Name:          s\BASICS.QST  as  CONDENSED DATA FILE'
e2e_expect "the listing lists the first item" grep -q $'^ 1 \r$' "$list"
e2e_expect "the listing ends with the identity footer and three empty lines" \
  ends_with "$list" $'       (Ann Lee  Hill School)\r\n\r\n\r\n\r\n'

e2e_type "3"; e2e_keys Enter
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_type 'quests\BASICS.QST'; e2e_keys Enter
e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
e2e_keys Enter
e2e_wait_for "Print (E)ntire item or (C)ram notes" || e2e_finish
e2e_type "c"; e2e_keys Enter
e2e_wait_for "Print to (S)creen, (F)ile, or (P)rinter" || e2e_finish
e2e_type "s"; e2e_keys Enter
e2e_wait_for "Press <ENTER> for more or enter BYE" || e2e_finish
e2e_expect_at 1 1 "     File Name:          s\\BASICS.QST  as  CRAM NOTES"
e2e_expect_at 8 1 "$(printf -- '-%.0s' $(seq 1 79))"
e2e_expect_at 10 1 " 1"
e2e_expect_at 11 1 "Q1>   "
e2e_type "bye"; e2e_keys Enter
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

e2e_finish
