#!/usr/bin/env bash
# NO_COLOR: a review sends no colour escapes (SGR 30-49, 90-107, 38 and 48
# with their forms) to the terminal, while the reverse video, bold and
# blinking that carry meaning on the screens are sent still. The same run
# without NO_COLOR sends colours, so the check does see them.
source "$(dirname "$0")/lib.sh"
e2e_setup

# review_bytes FILE [VARIABLE=VALUE]: a review up to the first question,
# every byte the program sent to the terminal kept in FILE.
review_bytes() {
  local file=$1
  shift
  rm -f "$E2E_DIR/go"
  # The program waits until tmux copies the pane's output, so that none of
  # it is missed.
  e2e_start sh -c 'while [ ! -e ../go ]; do sleep 0.05; done; exec env "$@" kv --name A --site B review' \
    sh "$@"
  tmux -S "$E2E_SOCKET" pipe-pane -o -t e2e "cat >>$(printf '%q' "$file")"
  touch "$E2E_DIR/go"
  e2e_wait_for "Skip instructions" || return
  e2e_keys Enter
  e2e_wait_for "Enter File Number" || return
  e2e_reply 1
  e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || return
  e2e_reply 1
  e2e_wait_for "Press the <ENTER> key to continue?" || return
  e2e_keys Enter
  e2e_wait_for "REPORT:  Enter your own answer" || return
  tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
}

# sgr_parameters FILE: the parameters of each SGR sequence in FILE, one
# sequence a line, each parameter on its own (";" and ":" as line ends).
sgr_parameters() { grep -aoE $'\e\\[[0-9;:]*m' "$1" | sed -E $'s/^\e\\[//; s/m$//; s/^$/0/'; }
colour_sgr() { sgr_parameters "$1" | grep -E '(^|[;:])(3[0-9]|4[0-9]|9[0-7]|10[0-7])([;:]|$)'; }
has_parameter() { sgr_parameters "$1" | tr ';:' '\n\n' | grep -qx "$2"; }

review_bytes "$E2E_DIR/plain.bytes" NO_COLOR=1
e2e_expect "the review reached the terminal" test -s "$E2E_DIR/plain.bytes"
e2e_expect "with NO_COLOR no colour escape is sent: $(colour_sgr "$E2E_DIR/plain.bytes" | sort -u | head -5 | tr '\n' ' ')" \
  test -z "$(colour_sgr "$E2E_DIR/plain.bytes")"
e2e_expect "with NO_COLOR the reverse video is sent still" has_parameter "$E2E_DIR/plain.bytes" 7

review_bytes "$E2E_DIR/colour.bytes" KV_COLOURS=1
e2e_expect "without NO_COLOR colours are sent" test -n "$(colour_sgr "$E2E_DIR/colour.bytes")"

e2e_finish
