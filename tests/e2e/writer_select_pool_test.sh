#!/usr/bin/env bash
# Select and pool in the write program at 80 x 25: main-menu reply 2 with
# the sample file, file sequence and manual selection; the browse shows the
# first item with the stage 0 command line, "S" takes it, the second item
# comes at stage 1, "E" ends the file and the pool goes to POOLED.FIL.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_reply 2
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_reply 'quests\BASICS.QST'
e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
e2e_reply ""
e2e_wait_for "Random sequence presentation (2)" || e2e_finish
e2e_reply ""
e2e_wait_for "How to Select the Questions" || e2e_finish
e2e_reply ""

e2e_wait_for "SELECTING ONLY" || e2e_finish
e2e_expect_at 1 15 "  SELECTING ONLY from s\\BASICS.QST"
e2e_expect_at 3 1 "Current Data #: 1     # selected: 0     # remaining: 8"
e2e_expect_at 5 1 "  1. Which planet is the largest in our solar system?"
e2e_wait_for "(S)elect, (R)eject, (F)ind, (D)ata edit, (M)ove, (C)reate, (E)nd, pass <ENTER>" || e2e_finish
e2e_reply S
e2e_wait_for "# selected: 1" || e2e_finish
e2e_expect_at 5 1 "  2. Which ocean is the largest on Earth?"
e2e_wait_for "(S)elect, (R)eject, (F)ind, (D)ata edit, (C)reate, (E)nd, pass <ENTER>" || e2e_finish
e2e_reply E

e2e_wait_for "Enter new file name or press (ENTER> for POOLED.FIL" || e2e_finish
e2e_reply ""
e2e_wait_for "(M)enu or (C)ontinue adding to POOLED.FIL" || e2e_finish
e2e_reply M
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

e2e_expect "POOLED.FIL holds its heading and the item taken" bash -c \
  'head -4 "$1" | tr -d "\r" | diff - <(printf "%s\n" POOLED.FIL "$(sed -n 2p "$1" | tr -d "\r")" \
     "  BASICS.QST:  1   1 total" "Which planet is the largest in our solar system?")' \
  _ "$E2E_DIR/demo/POOLED.FIL"
e2e_expect "the sample file is unchanged" cmp "$KV_DATA_DIR/quests/BASICS.QST" "$E2E_DIR/demo/quests/BASICS.QST"

e2e_finish
