#!/usr/bin/env bash
# Making a test file in the write program at 80 x 25: main-menu reply 4
# with the sample file, string style and the defaults of the test file
# dialog, file sequence and manual selection. The first three items are
# passed, the true/false item and the short-answer item are taken at the
# accept prompt, "E" and "M": KVTEST.FIL holds both questions and the key.
# "Y" at "Print it now (Y/N)" prints that test through kv print to the
# launcher's printer, here a file: paged text with the key on a page of its
# own, each right answer's text beside its letter.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" --printer PRINTER.PRN write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_reply 4
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_reply 'quests\BASICS.QST'
e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
e2e_reply ""
e2e_wait_for "Print answers in (S)tring or (T)abular array" || e2e_finish
e2e_reply S
e2e_wait_for "Enter # for first test question or press <ENTER>" || e2e_finish
e2e_reply ""
e2e_wait_for "Name for test text file or press <ENTER> if KVTEST.FIL" || e2e_finish
e2e_reply ""
e2e_wait_for "Number of answer options (2, 3, 4, 5)" || e2e_finish
e2e_reply ""
e2e_wait_for "Random sequence presentation (2)" || e2e_finish
e2e_reply ""
e2e_wait_for "How to Select the Questions" || e2e_finish
e2e_reply ""

e2e_wait_for "SELECTING AND FORMATTING" || e2e_finish
e2e_expect_at 1 15 "  SELECTING AND FORMATTING from s\\BASICS.QST"
e2e_expect_at 3 1 "Current Data #: 1     # formatted: 0     # remaining: 8"
e2e_wait_for "(S)elect, (R)eject, (F)ind, (2,3,J,5)iggle, (C)reate, (E)nd, pass <ENTER>" || e2e_finish
e2e_reply ""
e2e_wait_for "Current Data #: 2 " || e2e_finish
e2e_reply ""
e2e_wait_for "Current Data #: 3 " || e2e_finish
e2e_reply ""
e2e_wait_for "Current Data #: 4 " || e2e_finish
e2e_expect_at 5 1 "  1. Sound travels faster through air than through water."
e2e_reply S
e2e_wait_for " Formatted Item " || e2e_finish
e2e_wait_for "(S)elect, (R)eject, (I)tem edit, (D)ata edit, (ER)ase, (C)reate, pass <Ent>" || e2e_finish
e2e_reply S
e2e_wait_for "Current Data #: 5     # formatted: 1" || e2e_finish
e2e_reply S
e2e_wait_for "(S)elect, (R)eject, (I)tem edit, (D)ata edit, (ER)ase, (C)reate, pass <Ent>" || e2e_finish
e2e_reply S
e2e_wait_for "# formatted: 2" || e2e_finish
e2e_reply E
e2e_wait_for "(M)enu or (C)ontinue adding to  KVTEST.FIL" || e2e_finish
e2e_expect_at 9 1 "   2 items in KVTEST.FIL"
e2e_reply M
e2e_wait_for "Print it now (Y/N)" || e2e_finish
e2e_reply Y
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

expected="$E2E_DIR/expected"
printf '%s\r\n' "  1. Sound travels faster through air than through water.  A) true  " \
  "     B) false" "" "  2. How many sides does a hexagon have?" "" " 1  B" " 2  six  ::  6" >"$expected"
e2e_expect "KVTEST.FIL holds the two questions and their key" cmp "$expected" "$E2E_DIR/demo/KVTEST.FIL"
printed="$E2E_DIR/demo/PRINTER.PRN"
title=$(head -n 1 "$KV_DATA_DIR/quests/BASICS.QST" | tr -d '\r' | sed 's/ *$//')
e2e_expect "the printer got two pages" test "$(tr -cd '\f' <"$printed" | wc -c)" -eq 2
e2e_expect "each page is headed by the file's title" test "$(grep -c "^"$'\f'"\?$title"$'\r'"\$" "$printed")" -eq 2
e2e_expect "the first page has the name and date line" grep -q "^Name: _* *Date: _*"$'\r'"\$" "$printed"
e2e_expect "the key has the right answers' texts" grep -q "^   1\.  B  false"$'\r'"\$" "$printed"
e2e_expect "the short answer stands in the key" grep -q "^   2\.  six  ::  6"$'\r'"\$" "$printed"
e2e_expect "the key starts the second page" grep -q $'^\f.*'"$title" "$printed"
e2e_expect "the sample file is unchanged" cmp "$KV_DATA_DIR/quests/BASICS.QST" "$E2E_DIR/demo/quests/BASICS.QST"

e2e_finish
