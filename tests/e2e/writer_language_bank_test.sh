#!/usr/bin/env bash
# The shipped Greek, Russian and Japanese bank in the write program: the
# Greek item's W1 edited and saved leaves the file UTF-8 with every other
# line byte for byte; a pool of the Greek item and an item of a code page
# 437 bank is written in UTF-8 and holds both texts exactly.
source "$(dirname "$0")/lib.sh"
e2e_setup

bank="$E2E_DIR/demo/quests/LANGUAGE.QST"
cp "$bank" "$E2E_DIR/original.qst"
# A code page 437 bank: "Ärztin" is the byte 0x8E and "rztin".
printf '%s\r\n' "W\x94rter" "A. Autor" "" "German for a woman doctor?" "" $'\x8Erztin' "" "Arzt" "" "" "" \
  | sed 's/\\x94/\x94/' >"$E2E_DIR/demo/WORDS.QST"
cp "$E2E_DIR/demo/WORDS.QST" "$E2E_DIR/words.before"

e2e_start kv --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_reply 1
e2e_wait_for "Enter path and file name" || e2e_finish
e2e_reply 'quests\LANGUAGE.QST'
e2e_wait_for "Is this the correct file (Y/N)?" || e2e_finish
e2e_keys Enter
e2e_wait_for "(L)oad file or (A)dding only" || e2e_finish
e2e_keys Enter
e2e_wait_for "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
# Finding compares capitals: the Greek typed in small letters finds it.
e2e_reply "F σπάρτη"
e2e_wait_for "Ποια είναι η πρωτεύουσα της Ελλάδας;" || e2e_finish
e2e_reply E
e2e_wait_for "Question Data Editor" || e2e_finish
e2e_wait_for "<W1>  Σπάρτη" || e2e_finish

# W1 is three rows below the stem: "Σπάρτη" becomes "Αρχαία Σπάρτη (Sparta)".
e2e_keys Down Down Down End
e2e_type " (Sparta)"
e2e_wait_for "<W1>  Σπάρτη (Sparta)" || e2e_finish
# Greek typed in front of it arrives whole, each letter one key.
e2e_keys Home
e2e_type "Αρχαία "
e2e_wait_for "<W1>  Αρχαία Σπάρτη (Sparta)" || e2e_finish
e2e_press_until Enter "(S)top, (F)ind, (E)dit, (ER)ase" || e2e_finish
e2e_reply S
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

sed '8s/Σπάρτη/Αρχαία Σπάρτη (Sparta)/' "$E2E_DIR/original.qst" >"$E2E_DIR/expected.qst"
e2e_expect "the bank is UTF-8 with only W1 changed" cmp "$E2E_DIR/expected.qst" "$bank"
e2e_expect "the bank was rewritten" bash -c '! cmp -s "$1" "$2"' _ "$E2E_DIR/original.qst" "$bank"

# The pool: the Greek item, then the code page 437 item.
pool_item() {  # pool_item FILE [ONLY]: selects the file's first item (ONLY: its one item)
  e2e_wait_for "Enter path and file name" || e2e_finish
  e2e_reply "$1"
  e2e_wait_for "Is this the correct file (Y/N)" || e2e_finish
  e2e_reply ""
  e2e_wait_for "Random sequence presentation (2)" || e2e_finish
  e2e_reply ""
  e2e_wait_for "How to Select the Questions" || e2e_finish
  e2e_reply ""
  e2e_wait_for "SELECTING ONLY" || e2e_finish
  e2e_wait_for "(S)elect, (R)eject" || e2e_finish
  e2e_reply S
  [[ ${2:-} == only ]] && return
  e2e_wait_for "# selected: 1" || e2e_finish
  e2e_reply E
}
e2e_reply 2
pool_item 'quests\LANGUAGE.QST'
e2e_wait_for "Enter new file name or press (ENTER> for POOLED.FIL" || e2e_finish
e2e_reply ""
e2e_wait_for "(M)enu or (C)ontinue adding to POOLED.FIL" || e2e_finish
e2e_reply C
pool_item WORDS.QST only
e2e_wait_for "(M)enu or (C)ontinue adding to POOLED.FIL" || e2e_finish
e2e_reply M
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish

pooled="$E2E_DIR/demo/POOLED.FIL"
e2e_expect "POOLED.FIL is UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$pooled"
e2e_expect "POOLED.FIL holds the Greek item exactly" grep -qF $'Ποια είναι η πρωτεύουσα της Ελλάδας;\r' "$pooled"
e2e_expect "POOLED.FIL holds the Greek answers exactly" grep -qF $'Αρχαία Σπάρτη (Sparta)\r' "$pooled"
e2e_expect "POOLED.FIL holds the code page 437 item's text" grep -qxF $'Ärztin\r' "$pooled"
e2e_expect "the code page 437 bank is unchanged" cmp "$E2E_DIR/words.before" "$E2E_DIR/demo/WORDS.QST"
e2e_expect "the code page 437 bank is code page 437" grep -qF $'\x8Erztin\r' "$E2E_DIR/demo/WORDS.QST"
e2e_finish
