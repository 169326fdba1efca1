#!/usr/bin/env bash
# A terminal of 60 x 20 that is never enlarged: every program shows the
# request to enlarge it and, when the user closes the terminal, exits with
# status 1 (it never ran). A terminal of 80 x 25 closed the same way is a
# normal end, status 0.
source "$(dirname "$0")/lib.sh"
e2e_setup

# closed_status COLUMNS ROWS TEXT COMMAND...: runs the command in a tmux
# window of that size, closes the window once TEXT shows and prints the
# command's exit status.
closed_status() {
  local columns=$1 rows=$2 text=$3 cmd vars i
  shift 3
  E2E_SESSIONS=$((E2E_SESSIONS + 1))
  E2E_SOCKET="$E2E_DIR/tmux.$E2E_SESSIONS.sock"
  rm -f "$E2E_DIR/status"
  printf -v cmd '%q ' "$@"
  printf -v vars '%q ' "PATH=$KV_BIN_DIR:$PATH" "HOME=$HOME" "XDG_CONFIG_HOME=$XDG_CONFIG_HOME" \
    "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "TERM=xterm-256color" "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}"
  # The shell outlives the hang-up (a trap, not an ignored signal, so the
  # program gets the hang-up as usual) to write down the status.
  tmux -S "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x "$columns" -y "$rows" \
    "trap : HUP; cd $(printf '%q' "$E2E_DIR/demo") && env $vars $cmd; echo \$? >$(printf '%q' "$E2E_DIR/status")"
  if ! e2e_wait_for "$text" >&2; then
    tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
    return
  fi
  tmux -S "$E2E_SOCKET" kill-window -t e2e
  for ((i = 0; i < 200; i++)); do
    [[ -s $E2E_DIR/status ]] && break
    sleep 0.05
  done
  cat "$E2E_DIR/status" 2>/dev/null || echo "none"
}

for command in "kv" "kv --name A --site B review" "kv --name A --site B write"; do
  status=$(closed_status 60 20 "(now 60 x" $command)
  e2e_expect "$command, closed at 60 x 20: exit status $status, not 1" test "$status" = 1
done
status=$(closed_status 80 25 "Skip instructions" kv --name A --site B review)
e2e_expect "kv review, closed at 80 x 25: exit status $status, not 0" test "$status" = 0

e2e_finish
