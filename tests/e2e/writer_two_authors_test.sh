#!/usr/bin/env bash
# Two authors, one data file: two write programs load SHARED.QST and each
# erases another item. The first saves; the second is told the file has
# changed since it was loaded and saves under another name, so the file
# keeps the first author's version and nothing of either is lost.
source "$(dirname "$0")/lib.sh"
e2e_setup
cp "$E2E_DIR/demo/quests/BASICS.QST" "$E2E_DIR/demo/SHARED.QST"

# Loads SHARED.QST in item entry of the session on E2E_SOCKET.
load_shared() {
  e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
  e2e_reply 1
  e2e_wait_for "Enter path and file name" || e2e_finish
  e2e_reply SHARED.QST
  e2e_wait_for "Is this the correct file (Y/N)?" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "(L)oad file or (A)dding only" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
}

e2e_start kv --name "Ann Lee" --site "Hill School" write
FIRST=$E2E_SOCKET
load_shared
e2e_start kv --name "Bob Ray" --site "Hill School" write
SECOND=$E2E_SOCKET
load_shared

# The first author erases the last item (8) and saves.
E2E_SOCKET=$FIRST
e2e_reply ER
e2e_wait_for "<Q1>  ERASE: " || e2e_finish
e2e_reply S
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

# The second erases the first item and saves: warned, it saves as MINE.QST.
E2E_SOCKET=$SECOND
e2e_reply "F LARGEST"
e2e_wait_for "<Q1>  Which planet is the largest" || e2e_finish
e2e_reply ER
e2e_wait_for "<Q1>  ERASE: Which planet" || e2e_finish
e2e_reply S
e2e_wait_for "SHARED.QST has changed since it was loaded." || e2e_finish
e2e_wait_for "(K)eep the other version, (S)ave under another name or (R)eplace it?" || e2e_finish
e2e_reply S
e2e_wait_for "Save under the file name:" || e2e_finish
e2e_reply MINE.QST
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

original="$E2E_DIR/demo/quests/BASICS.QST"
# The first author's version: items 1 to 7.
head -n $((3 + 8 * 7)) "$original" >"$E2E_DIR/first.qst"
e2e_expect "SHARED.QST is the first author's version" cmp "$E2E_DIR/first.qst" "$E2E_DIR/demo/SHARED.QST"
# The second author's version: the heading and items 2 to 8.
{ head -n 3 "$original"; tail -n +$((3 + 8 + 1)) "$original"; } >"$E2E_DIR/second.qst"
e2e_expect "MINE.QST is the second author's version" cmp "$E2E_DIR/second.qst" "$E2E_DIR/demo/MINE.QST"
e2e_finish
