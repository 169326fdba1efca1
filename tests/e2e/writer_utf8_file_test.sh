#!/usr/bin/env bash
# A data file saved as UTF-8 with a byte order mark, edited in the write
# program: its accents show in the item editor, and after one wrong answer
# (W1) is changed and the file saved, it is still UTF-8 with its mark, the
# new answer in UTF-8 and every other line byte for byte as it was.
source "$(dirname "$0")/lib.sh"
e2e_setup

lines=("Wörter" "A. Autor" "Übung"
  "Wie heißt die Frau, die als Arzt arbeitet?" "" "Ärztin" "" "Arzt" "Ärztekammer" "" ""
  "Was ist ein Baum auf Spanisch?" "" "árbol" "" "Strauch" "" "" "")
{ printf '\xEF\xBB\xBF'; printf '%s\r\n' "${lines[@]}"; } >"$E2E_DIR/demo/WORDS.QST"
cp "$E2E_DIR/demo/WORDS.QST" "$E2E_DIR/original.qst"

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_reply 1
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_reply WORDS.QST
e2e_wait_for "Is this the correct file (Y/N)?" || e2e_finish
e2e_keys Enter
e2e_wait_for "(L)oad file or (A)dding only" || e2e_finish
e2e_keys Enter
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
e2e_reply "F FRAU"
e2e_wait_for "Wie heißt die Frau, die als Arzt arbeitet?" || e2e_finish
e2e_reply E
e2e_wait_for "Question Data Editor" || e2e_finish
e2e_expect_at 5 1 "<R1>  Ärztin"
e2e_expect_at 8 1 "<W2>  Ärztekammer"

# W1 is three rows below the stem: "Arzt" becomes "Arzthelferin".
e2e_keys Down Down Down End
e2e_type "helferin"
e2e_wait_for "<W1>  Arzthelferin" || e2e_finish
e2e_press_until Enter "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
e2e_reply S
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

lines[7]="Arzthelferin"
{ printf '\xEF\xBB\xBF'; printf '%s\r\n' "${lines[@]}"; } >"$E2E_DIR/expected.qst"
e2e_expect "WORDS.QST is UTF-8 with its mark, only W1 changed" cmp "$E2E_DIR/expected.qst" "$E2E_DIR/demo/WORDS.QST"
e2e_expect "the file was rewritten" bash -c '! cmp -s "$1" "$2"' _ "$E2E_DIR/original.qst" "$E2E_DIR/demo/WORDS.QST"
e2e_finish
