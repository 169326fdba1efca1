#!/usr/bin/env bash
# Accented letters end to end: a catalogue and a question file saved as
# UTF-8 show their accents, a small "ä" typed finds the capital of the
# answer, and a typed "Á", which code page 437 lacks, arrives as itself
# and is judged as the "á" of the answer.
source "$(dirname "$0")/lib.sh"
e2e_setup

crlf() { sed 's/$/\r/'; }

crlf >"$E2E_DIR/demo/QUESTFIL.MNU" <<'MNU'
Katalog
===============================================================================
COMMON PATH:  quests\
-------------------------------------------------------------------------------

WORDS.QST
  Wörter für Ärzte und Bäume

MNU

# Three heading lines, then eight lines an item: stem, its continuation,
# R1, R2, W1 to W4 (two short-answer items).
printf '%s\r\n' "Wörter" "A. Autor" "Übung" \
  "Wie heißt die Frau, die als Arzt arbeitet?" "" "Ärztin" "" "" "" "" "" \
  "What is a tree in Spanish?" "" "árbol" "" "" "" "" "" >"$E2E_DIR/demo/quests/WORDS.QST"

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "WORDS.QST" || e2e_finish
e2e_wait_for "Wörter für Ärzte und Bäume" || e2e_finish
e2e_reply 1
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 1
e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
e2e_keys Enter

# The two questions come in either order.
asked=""
for question in 1 2; do
  e2e_wait_for "REPORT:" || e2e_finish
  stem=$(e2e_row 7)
  if [[ $stem == *"Wie heißt die Frau, die als Arzt arbeitet?"* ]]; then
    asked+=" doctor"
    e2e_reply "ärztin"
  else
    e2e_expect "the tree question" test "$stem" = "   $question. What is a tree in Spanish?"
    asked+=" tree"
    e2e_type "ÁRBOL"
    sleep 0.3
    e2e_expect "the typed Á is shown as typed" test "$(e2e_row 23)" = "      ÁRBOL"
    e2e_keys Enter
  fi
  e2e_wait_for "RIGHT!!" || e2e_finish
  e2e_expect_at 23 32 "RIGHT!!"
  e2e_reply ""
done
e2e_expect "both questions asked" test "$(tr ' ' '\n' <<<"$asked" | sort | xargs)" = "doctor tree"
e2e_wait_for "Report Label" || e2e_finish
e2e_finish
