#!/usr/bin/env bash
# Saving through links: a data file reached by a symbolic link, and one
# with a second hard link, are saved through kvtw. The links stay links,
# the real file gets the items, and its owner, group and mode stay.
source "$(dirname "$0")/lib.sh"
e2e_setup
demo=$E2E_DIR/demo
mkdir -p "$demo/shared"
cp "$demo/quests/BASICS.QST" "$demo/shared/REAL.QST"
cp "$demo/quests/BASICS.QST" "$demo/HARD.QST"
ln -s shared/REAL.QST "$demo/LINK.QST"
ln "$demo/HARD.QST" "$demo/OTHER.QST"
chmod 0640 "$demo/shared/REAL.QST"
chmod 0604 "$demo/HARD.QST"
if [[ $(id -u) == 0 ]]; then
  chown 65534:65534 "$demo/shared/REAL.QST"
  chown 65534:65534 "$demo/HARD.QST"
fi
before_real=$(stat -c '%u:%g %a' "$demo/shared/REAL.QST")
before_hard=$(stat -c '%u:%g %a %i' "$demo/HARD.QST")

# Erases the first item of NAME in item entry and saves with "S".
erase_first_and_save() {
  e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
  e2e_reply 1
  e2e_wait_for "Enter path and file name" || e2e_finish
  e2e_reply "$1"
  e2e_wait_for "Is this the correct file (Y/N)?" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "(L)oad file or (A)dding only" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
  e2e_reply "F LARGEST"
  e2e_wait_for "<Q1>  Which planet is the largest" || e2e_finish
  e2e_reply ER
  e2e_wait_for "<Q1>  ERASE: Which planet" || e2e_finish
  e2e_reply S
}

e2e_start kv --name "Ann Lee" --site "Hill School" write
erase_first_and_save LINK.QST
erase_first_and_save HARD.QST
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

# What the author saved: the heading and items 2 to 8.
original=$demo/quests/BASICS.QST
{ head -n 3 "$original"; tail -n +$((3 + 8 + 1)) "$original"; } >"$E2E_DIR/saved.qst"
e2e_expect "LINK.QST is still a link" test -L "$demo/LINK.QST"
e2e_expect "the real file holds the items saved" cmp "$E2E_DIR/saved.qst" "$demo/shared/REAL.QST"
e2e_expect "the real file keeps owner, group and mode" \
  test "$(stat -c '%u:%g %a' "$demo/shared/REAL.QST")" == "$before_real"
e2e_expect "the hard-linked file holds the items saved" cmp "$E2E_DIR/saved.qst" "$demo/HARD.QST"
e2e_expect "its second link holds them too" cmp "$E2E_DIR/saved.qst" "$demo/OTHER.QST"
e2e_expect "the hard-linked file keeps owner, group, mode and identity" \
  test "$(stat -c '%u:%g %a %i' "$demo/HARD.QST")" == "$before_hard"
e2e_expect "no temporary file or safe copy is left" \
  test -z "$(find "$demo" -name '*.tmp' -o -name '*.kvcopy')"
e2e_finish
