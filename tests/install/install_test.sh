#!/usr/bin/env bash
# An install to a temporary prefix works from any folder: kv init makes a
# folder ready with the catalogue and question files only, and the review
# program and the write program then take the graph templates and the menu
# file from the installed data folder.
#   KV_BUILD_DIR  the build to install (set by ctest)
source "$(dirname "$0")/../e2e/lib.sh"

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kv-install.XXXXXX")
E2E_SESSIONS=0
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
trap e2e_teardown EXIT

prefix="$E2E_DIR/prefix"
cmake --install "$KV_BUILD_DIR" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
KV_BIN_DIR="$prefix/bin"
for file in bin/kv bin/kvvr bin/kvtw share/kv/KVPGRAPH.MNU share/kv/KVTGRAPH.MNU share/kv/KVTW.MNU \
  share/kv/QUESTFIL.MNU share/kv/quests/BASICS.QST share/man/man1/kv.1.gz share/man/man1/kvvr.1.gz \
  share/man/man1/kvtw.1.gz share/man/man5/kv-files.5.gz share/doc/kv/copyright share/doc/kv/changelog.Debian.gz \
  share/bash-completion/completions/kv; do
  e2e_expect "the install holds $file" test -e "$prefix/$file"
done

# kv init, from a folder that is neither the build nor the prefix.
cd "$E2E_DIR" || exit 1
summary=$("$KV_BIN_DIR/kv" init demo)
e2e_expect "kv init succeeds" test $? -eq 0
e2e_expect "kv init says what it made: $summary" \
  test "$summary" = "Prepared demo: 7 files copied, 0 files already there kept"
e2e_expect "the catalogue is the shipped one" cmp -s demo/QUESTFIL.MNU "$prefix/share/kv/QUESTFIL.MNU"
for file in KVPGRAPH.MNU KVTGRAPH.MNU KVTW.MNU; do
  e2e_expect "$file stays in the data folder only" test ! -e "demo/$file"
done

# A folder with a catalogue of its own keeps it byte for byte.
mkdir own
printf 'My catalogue\r\n=====\r\nCOMMON PATH:  quests\\\r\n-----\r\nBASICS.QST\r\n  mine\r\n' >own/QUESTFIL.MNU
cp own/QUESTFIL.MNU own.before
"$KV_BIN_DIR/kv" init own >/dev/null
e2e_expect "kv init keeps an existing QUESTFIL.MNU" cmp -s own/QUESTFIL.MNU own.before
e2e_expect "kv init still brings the question files" test -f own/quests/BASICS.QST

# The review program: the question file menu, then a progress graph over
# the installed KVPGRAPH.MNU (its footer line) during a CRAM review.
e2e_start kv --name A --site B review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
e2e_wait_for "Enter File Number" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
e2e_wait_for "REPORT:  Enter your own answer" || e2e_finish
e2e_type "*"; e2e_keys Enter
e2e_wait_for "Print to (S)creen, (F)ile, or (P)rinter?" || e2e_finish
e2e_keys Enter
e2e_wait_for "Please enter your name, school, class, or test I.D." || e2e_finish
e2e_type "L"; e2e_keys Enter
e2e_wait_for "Is the above correct ([Y]/N)?" || e2e_finish
e2e_keys Enter
e2e_wait_for "$(sed -n 84p "$prefix/share/kv/KVPGRAPH.MNU" | tr -d '\r' | sed 's/^ *//;s/ *$//')" || e2e_finish
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

# The write program: its main menu drawn from the installed KVTW.MNU.
e2e_start kv --name A --site B write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
e2e_wait_for "$(sed -n 179p "$prefix/share/kv/KVTW.MNU" | tr -d '\r' | sed 's/^ *//;s/ *$//')" || e2e_finish
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

e2e_finish
