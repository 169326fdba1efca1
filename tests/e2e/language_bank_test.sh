#!/usr/bin/env bash
# The shipped bank of Greek, Russian and Japanese words, reviewed on a
# UTF-8 terminal: the Greek stem stands at its row and columns, answers
# typed in Greek are judged right (one typed in capitals), and the long
# Japanese stem is wrapped so that no row passes column 80.
source "$(dirname "$0")/lib.sh"
e2e_setup

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_reply 6
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 1
e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
e2e_keys Enter

# The right answer of each question, found by a piece of its stem.
declare -A answers=(
  ["πρωτεύουσα της Ελλάδας"]="ΑΘΉΝΑ"       # typed in capitals
  ["\"water\" in Greek"]="νερό"
  ["μετά το άλφα"]="βήτα"
  ["столица России"]="Москва"
  ["\"thank you\" in Russian"]="спасибо"
  ["два плюс три"]="пять"
  ["日本で一番高い山"]="富士山"
  ["\"cat\" in Japanese"]="ねこ"
  ["ありがとう"]="thank you"
)
seen=""
for question in 1 2 3 4 5 6 7 8 9; do
  e2e_wait_for "REPORT:" || e2e_finish
  sleep 0.2
  stem=$(e2e_row 7)
  reply=""
  for piece in "${!answers[@]}"; do
    [[ $stem == *"$piece"* ]] && reply=${answers[$piece]} && seen+="|$piece"
  done
  e2e_expect "question $question is one of the bank's: '$stem'" test -n "$reply"
  case $stem in
    *"πρωτεύουσα της Ελλάδας"*)
      e2e_expect_at 7 1 "   $question. Ποια είναι η πρωτεύουσα της Ελλάδας;"
      ;;
    *"日本で一番高い山"*)
      # 60 columns on the stem's first row, 55 after its indent below.
      e2e_expect "the Japanese stem's first row fits 60 columns" test "$(e2e_row 7 | wc -L)" -le 60
      e2e_expect "the Japanese stem goes on at column 7" test "$(e2e_row 8 | cut -c1-6)" = "      "
      e2e_expect "the Japanese stem's next row fits" test "$(e2e_row 8 | wc -L)" -le 61
      joined="$(e2e_row 7)$(e2e_row 8 | sed 's/^ *//')$(e2e_row 9 | sed 's/^ *//')"
      e2e_expect "the Japanese stem is shown whole" \
        grep -qF "日本で一番高い山は何ですか。静岡県と山梨県の境にあり、晴れた日には東京からも見えるこの山の名前を答えなさい。" <<<"$joined"
      ;;
  esac
  for row in $(seq 1 25); do
    width=$(e2e_row "$row" | wc -L)
    ((width <= 80)) || e2e_expect "row $row within 80 columns ($width)" false
  done
  e2e_reply "$reply"
  e2e_wait_for "RIGHT!!" || e2e_finish
  e2e_expect_at 23 32 "RIGHT!!"
  e2e_reply ""
done
for piece in "πρωτεύουσα της Ελλάδας" "日本で一番高い山" "\"water\" in Greek"; do
  e2e_expect "asked: $piece" grep -qF "|$piece" <<<"$seen"
done
e2e_finish
