#!/usr/bin/env bash
# A small GIFT bank imported with kv import into the work folder with the
# sample files, then chosen in the review program's question file menu by
# its name, loaded and asked.
source "$(dirname "$0")/lib.sh"
e2e_setup

cat > "$E2E_DIR/demo/plants.gift" <<'GIFT'
// Plants, for a first lesson
$CATEGORY: $course$/top/Plants and light

::Q1:: Which gas do green plants take in from the air? {
  =carbon dioxide
  ~oxygen#Plants give it off.
  ~helium
  ~neon
}

Roots take in water from the soil. {T}

Match the parts. {=root -> soil =leaf -> light}
GIFT

summary=$(cd "$E2E_DIR/demo" && ASAN_OPTIONS=detect_leaks=0 "$KV_BIN_DIR/kv" import plants.gift 2>&1)
status=$?
e2e_expect "kv import succeeds" test "$status" -eq 0
e2e_expect "the summary names the file and its questions" grep -qF "  PLANTS.QST: 2 questions" <<<"$summary"
e2e_expect "the summary names the skipped question" grep -qF "  matching: 1 (line 13)" <<<"$summary"
e2e_expect "the question file is written" test -f "$E2E_DIR/demo/PLANTS.QST"
again=$(cd "$E2E_DIR/demo" && ASAN_OPTIONS=detect_leaks=0 "$KV_BIN_DIR/kv" import plants.gift 2>&1)
e2e_expect "a second import does not replace the file" test $? -eq 1
e2e_expect "and says why" grep -qF "kv: PLANTS.QST: the file exists already; give --force to replace it" <<<"$again"

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_type "Y"; e2e_keys Enter
e2e_wait_for "Press <ENTER> key for more or Enter File Number." || e2e_finish
# A bare name opens that file in the current folder.
e2e_type "PLANTS.QST"; e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_expect "the heading shows the category as the title" bash -c 'grep -qF "Plants and light" <<<"$1"' _ "$(e2e_screen)"
e2e_type "1"; e2e_keys Enter
e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
e2e_keys Enter
# The first question asked is one of the file's two, numbered 1 under the
# status panel (the review draws its order).
e2e_wait_for "REPORT:  Enter your own answer" || e2e_finish
e2e_expect "one of the imported questions is asked" \
  bash -c '[[ $1 == "   1. Which gas do green plants take in from the air?" || $1 == "   1. Roots take in water from the soil." ]]' \
  _ "$(e2e_row 7)"

e2e_finish
