# Helpers for end-to-end runs: the built programs inside tmux at 80 x 25 in
# a temporary folder holding the shipped data files.
#   KV_BIN_DIR   folder of kv, kvvr, kvtw (set by ctest)
#   KV_DATA_DIR  folder of the shipped data files (set by ctest)
set -u
export LC_ALL=C.UTF-8 LANG=C.UTF-8
E2E_FAILURES=0

e2e_setup() {
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kv-e2e.XXXXXX")
  E2E_SESSIONS=0
  E2E_SOCKET="$E2E_DIR/tmux.0.sock"
  export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
  mkdir -p "$E2E_DIR/demo" "$XDG_CONFIG_HOME"
  cp -r "$KV_DATA_DIR"/. "$E2E_DIR/demo/"
  trap e2e_teardown EXIT
}

e2e_teardown() {
  local socket
  for socket in "$E2E_DIR"/tmux.*.sock; do
    [[ -S "$socket" ]] && tmux -S "$socket" kill-server 2>/dev/null
  done
  rm -rf "$E2E_DIR"
}

# e2e_start COMMAND...: runs the command in the demo folder in a detached
# tmux session of 80 x 25, with PATH leading to the built programs.
e2e_start() {
  local cmd vars
  # Each run gets a server of its own, so a server still going away after
  # an earlier run's kill-server cannot take the new session with it.
  E2E_SESSIONS=$((E2E_SESSIONS + 1))
  E2E_SOCKET="$E2E_DIR/tmux.$E2E_SESSIONS.sock"
  printf -v cmd '%q ' "$@"
  printf -v vars '%q ' "PATH=$KV_BIN_DIR:$PATH" "HOME=$HOME" "XDG_CONFIG_HOME=$XDG_CONFIG_HOME" \
    "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "TERM=xterm-256color" "ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}"
  tmux -S "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 25 \
    "cd $(printf '%q' "$E2E_DIR/demo") && env $vars $cmd; echo '[exited]'; sleep 30"
}

# e2e_keys KEYS...: tmux send-keys (use Enter, Left, ... as tmux names them).
e2e_keys() { tmux -S "$E2E_SOCKET" send-keys -t e2e "$@"; }
# e2e_type TEXT: the text typed literally.
e2e_type() { tmux -S "$E2E_SOCKET" send-keys -t e2e -l -- "$1"; }
# e2e_reply TEXT: the text typed, then Enter.
e2e_reply() { e2e_type "$1"; e2e_keys Enter; }

e2e_screen() { tmux -S "$E2E_SOCKET" capture-pane -t e2e -p; }

# e2e_row N: row N (1-based) of the screen, trailing blanks kept as captured.
e2e_row() { e2e_screen | sed -n "${1}p"; }

# e2e_cursor: "ROW COLUMN", 1-based.
e2e_cursor() {
  local xy
  xy=$(tmux -S "$E2E_SOCKET" display-message -t e2e -p '#{cursor_y} #{cursor_x}')
  set -- $xy
  echo "$(($1 + 1)) $(($2 + 1))"
}

# e2e_wait_for TEXT [SECONDS]: waits until the screen shows TEXT.
e2e_wait_for() {
  local text=$1 limit=${2:-20} i
  for ((i = 0; i < limit * 20; i++)); do
    if e2e_screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
  done
  echo "FAIL: timed out waiting for: $text"
  echo "--- screen ---"; e2e_screen; echo "--------------"
  E2E_FAILURES=$((E2E_FAILURES + 1))
  return 1
}

# e2e_press_until KEY TEXT [TIMES]: presses KEY, at most TIMES times (5),
# until TEXT is on the screen; then waits for it as e2e_wait_for does.
e2e_press_until() {
  local key=$1 text=$2 times=${3:-5} i
  for ((i = 0; i < times; i++)); do
    e2e_keys "$key"
    sleep 0.2
    e2e_screen | grep -qF -- "$text" && break
  done
  e2e_wait_for "$text"
}

# e2e_expect_at ROW COLUMN TEXT: TEXT stands at that row and column.
e2e_expect_at() {
  local row=$1 column=$2 text=$3 line
  line=$(e2e_row "$row")
  if [[ "${line:column-1:${#text}}" != "$text" ]]; then
    echo "FAIL: row $row column $column: expected '$text', found '${line:column-1:${#text}}'"
    echo "      row $row: '$line'"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# e2e_expect_cursor ROW COLUMN
e2e_expect_cursor() {
  local at
  at=$(e2e_cursor)
  if [[ "$at" != "$1 $2" ]]; then
    echo "FAIL: cursor at $at, expected $1 $2"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

e2e_expect() {  # e2e_expect DESCRIPTION COMMAND...: the command must succeed
  local what=$1; shift
  if ! "$@"; then
    echo "FAIL: $what"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

e2e_finish() {
  if ((E2E_FAILURES > 0)); then
    echo "$E2E_FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Golden screens: whole captures (capture-pane -p) compared row for row
# with stored files under tests/e2e/golden/. With KV_UPDATE_GOLDEN=1 the
# captures are written there instead, to regenerate them after a wanted
# change of a screen.
E2E_GOLDEN_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/golden"

# e2e_settled_screen FILE: writes the screen to FILE once two captures in a
# row agree, so that a screen still being drawn is not taken.
e2e_settled_screen() {
  local i
  e2e_screen >"$1"
  for ((i = 0; i < 40; i++)); do
    sleep 0.05
    e2e_screen >"$1.next"
    if cmp -s "$1" "$1.next"; then rm -f "$1.next"; return 0; fi
    mv "$1.next" "$1"
  done
  rm -f "$1.next"
}

# e2e_expect_golden NAME [SED]: the screen is the one stored as golden/NAME;
# with SED, the capture is first passed through that sed script (for a
# screen that shows the time of day, say).
e2e_expect_golden() {
  local golden="$E2E_GOLDEN_DIR/$1" capture="$E2E_DIR/capture"
  e2e_settled_screen "$capture"
  if [[ -n ${2:-} ]]; then
    sed -e "$2" "$capture" >"$capture.masked"
    mv "$capture.masked" "$capture"
  fi
  if [[ ${KV_UPDATE_GOLDEN:-} == 1 ]]; then
    mkdir -p "$(dirname "$golden")"
    cp "$capture" "$golden"
    return 0
  fi
  if [[ ! -f $golden ]]; then
    echo "FAIL: no golden screen $1 (KV_UPDATE_GOLDEN=1 writes it)"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  elif ! cmp -s "$golden" "$capture"; then
    echo "FAIL: the screen differs from golden/$1 (- golden, + screen):"
    diff -u "$golden" "$capture" | tail -n +3
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# e2e_differs_from_golden NAME: true when the screen is not golden/NAME.
e2e_differs_from_golden() {
  local capture="$E2E_DIR/capture"
  e2e_settled_screen "$capture"
  ! cmp -s "$E2E_GOLDEN_DIR/$1" "$capture"
}
