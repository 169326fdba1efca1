#!/usr/bin/env bash
# Golden screens of the write program with the random numbers fixed by
# KV_RANDOM_SEED: item entry of a new file (its heading and two items typed
# in the Question Data Editor, then "S"), and a select and pool from the
# sample file BASICS.QST in random sequence with manual selection, two
# items taken into POOLED.FIL. Every screen the author answers at is
# compared row for row with its capture under golden/write_entry_pool/;
# the screen after the pool is stored shows the time of day, which is
# masked. A run with another seed must not match: its first item of the
# random sequence differs (a new pair of seeds must keep that so).
#
# After a wanted change of these screens, regenerate the captures with
#   KV_UPDATE_GOLDEN=1 ctest -R e2e.writer_golden_test   (in build-check/)
# and look at the diff of tests/e2e/golden/ before committing it.
source "$(dirname "$0")/lib.sh"
e2e_setup

seed=1
other_seed=2
golden=write_entry_pool
# The time and the date on the screen after storing the pool.
mask_time='s/[0-9][0-9]:[0-9][0-9]:[0-9][0-9]  [0-9][0-9]-[0-9][0-9]-[0-9]\{4\}/HH:MM:SS  MM-DD-YYYY/'

# type_fields FIELD...: each field typed in the item editor, Enter after it.
type_fields() {
  local field
  for field in "$@"; do
    [[ -n $field ]] && e2e_type "$field"
    e2e_keys Enter
    sleep 0.1
  done
}

# start_pool SEED: the write program up to the first item of a random
# sequence, manual selection, from BASICS.QST; with "golden", each screen
# on the way is compared.
start_pool() {
  local compare=${2:-}
  e2e_reply 2
  e2e_wait_for "Enter path and file name" || e2e_finish
  e2e_reply 'quests\BASICS.QST'
  e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/09-pool-file-check"
  e2e_reply ""
  e2e_wait_for "Random sequence presentation (2)" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/10-presentation"
  e2e_reply 2
  e2e_wait_for "How to Select the Questions" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/11-selection"
  e2e_reply ""
  e2e_wait_for "SELECTING ONLY" || e2e_finish
  e2e_wait_for "(S)elect, (R)eject" || e2e_finish
}

e2e_start env KV_RANDOM_SEED="$seed" kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_expect_golden "$golden/01-main-menu"

# Item entry of a new file.
e2e_reply 1
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_expect_golden "$golden/02-data-file-name"
e2e_reply NEW.QST
e2e_wait_for "Title?" || e2e_finish
e2e_expect_golden "$golden/03-new-file-title"
e2e_reply "Birds"
e2e_wait_for "Author, Date?" || e2e_finish
e2e_reply "B. Writer 02-03-2026"
e2e_wait_for "Comments?" || e2e_finish
e2e_reply "Chapter two"
e2e_wait_for "Is the above heading correct (Y/N)?" || e2e_finish
e2e_expect_golden "$golden/04-heading-correct"
e2e_reply y
e2e_wait_for "Question Data Editor" || e2e_finish
e2e_expect_golden "$golden/05-item-editor"
type_fields "Which bird cannot fly?" "Penguin" "" "Eagle" "Swallow" "Robin" ""
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again" || e2e_finish
e2e_expect_golden "$golden/06-item-1-entered"
e2e_keys Enter
e2e_wait_for "Enter item # 2" || e2e_finish
type_fields "Penguins live in the south" "TRUE" "" "FALSE" "" "" ""
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again" || e2e_finish
e2e_expect_golden "$golden/07-item-2-entered"
e2e_reply S
e2e_wait_for " 2 Items in data file  NEW.QST" || e2e_finish
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_expect_golden "$golden/08-main-menu-again"

# Select and pool: two items of the random sequence taken.
start_pool "$seed" golden
e2e_expect_golden "$golden/12-first-item"
e2e_reply S
e2e_wait_for "# selected: 1" || e2e_finish
e2e_wait_for "(S)elect, (R)eject" || e2e_finish
e2e_expect_golden "$golden/13-second-item"
e2e_reply S
e2e_wait_for "# selected: 2" || e2e_finish
e2e_wait_for "(S)elect, (R)eject" || e2e_finish
e2e_expect_golden "$golden/14-third-item"
e2e_reply E
e2e_wait_for "Enter new file name or press (ENTER> for POOLED.FIL" || e2e_finish
e2e_expect_golden "$golden/15-pool-file-name"
e2e_reply ""
e2e_wait_for "(M)enu or (C)ontinue adding to POOLED.FIL" || e2e_finish
e2e_expect_golden "$golden/16-pool-stored" "$mask_time"
e2e_reply M
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_expect_golden "$golden/17-main-menu-last"

printf '%s\r\n' "Birds" "B. Writer 02-03-2026" "Chapter two" "Which bird cannot fly? " "" "Penguin" "" \
  "Eagle" "Swallow" "Robin" "" \
  "Penguins live in the south " "" "TRUE" "" "FALSE" "" "" "" >"$E2E_DIR/expected.qst"
e2e_expect "NEW.QST holds the heading and the two items by the writing rules" \
  cmp "$E2E_DIR/expected.qst" "$E2E_DIR/demo/NEW.QST"
# POOLED.FIL but for its second line, the time and the date it was written.
if [[ ${KV_UPDATE_GOLDEN:-} == 1 ]]; then
  sed 2d "$E2E_DIR/demo/POOLED.FIL" >"$E2E_GOLDEN_DIR/$golden/pooled-without-time.fil"
fi
e2e_expect "POOLED.FIL holds the two items taken in the drawn order" bash -c \
  'sed 2d "$1" | cmp - "$2"' _ "$E2E_DIR/demo/POOLED.FIL" "$E2E_GOLDEN_DIR/$golden/pooled-without-time.fil"
e2e_expect "the sample file is unchanged" cmp "$KV_DATA_DIR/quests/BASICS.QST" "$E2E_DIR/demo/quests/BASICS.QST"
e2e_reply BYE
e2e_wait_for "[exited]" || e2e_finish

# Another seed draws another first item: the comparison fails.
e2e_start env KV_RANDOM_SEED="$other_seed" kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
start_pool "$other_seed"
e2e_expect "another seed changes the first item of the random sequence" \
  e2e_differs_from_golden "$golden/12-first-item"
e2e_finish
