#!/usr/bin/env bash
# The programs of a build tree run without an install: kv init fills a new
# folder from the shipped data the build lays out beside its programs, and
# the write program started there draws its main menu from the menu file
# found in the same place.
source "$(dirname "$0")/lib.sh"

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kv-build-tree.XXXXXX")
E2E_SESSIONS=0
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
trap e2e_teardown EXIT

# kv init, run by its path in the build tree from a folder outside it.
cd "$E2E_DIR" || exit 1
samples=("QUESTFIL.MNU")
for file in "$KV_DATA_DIR"/quests/*; do samples+=("quests/${file##*/}"); done
summary=$("$KV_BIN_DIR/kv" init demo 2>&1)
e2e_expect "kv init succeeds: $summary" test $? -eq 0
e2e_expect "kv init says what it made: $summary" \
  test "$summary" = "Prepared demo: ${#samples[@]} files copied, 0 files already there kept"
for file in "${samples[@]}"; do
  e2e_expect "demo/$file is the one in data/" cmp -s "demo/$file" "$KV_DATA_DIR/$file"
done
e2e_expect "KVTW.MNU is not put into the folder" test ! -e demo/KVTW.MNU

# menu_line K: line K of the shipped KVTW.MNU without its line end.
menu_line() { sed -n "${1}p" "$KV_DATA_DIR/KVTW.MNU" | tr -d '\r'; }

# The write program, started through the launcher of the build tree in the
# new folder, shows its main menu.
e2e_start "$KV_BIN_DIR/kv" --name "Ann Lee" --site "Hill School" write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
for row in 6 7 8; do
  e2e_expect_at "$row" 34 "$(menu_line $((176 + row - 6)))"
done
for row in $(seq 9 21); do
  e2e_expect_at "$row" 20 "$(menu_line $((179 + row - 9)))"
done
e2e_type "BYE"
e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish

e2e_finish
