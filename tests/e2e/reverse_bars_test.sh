#!/usr/bin/env bash
# Bars in reverse video inside tmux with the terminal types TERM=xterm and
# TERM=screen: the level-of-thinking bar of the PRACTICE status panel, and
# the bars of blanks of the Quantity and Quality report after one right
# answer. capture-pane -e shows the colours of every cell; each cell of a
# bar must stand black on white (or in reverse video), blanks included.
source "$(dirname "$0")/lib.sh"
e2e_setup

# One question, answered right by key terms at the Student style.
printf '%s\r\n' "Bars" "Tests, 2026" "One question" "Which colour has a clear sky by day?" "" \
  "clear blue" "" "deep green" "bright red" "pale yellow" "jet black" >"$E2E_DIR/demo/BARS.QST"

# e2e_reversed ROW: one character per column of the row, "#" where the
# cell shows black on white (the system's reverse video), "." elsewhere.
e2e_reversed() {
  local line fg=7 bg=0 rev=0 i=0 marks="" params p ch
  line=$(tmux -S "$E2E_SOCKET" capture-pane -t e2e -e -p -N | sed -n "${1}p")
  while ((i < ${#line})); do
    ch=${line:i:1}
    if [[ $ch == $'\e' && ${line:i+1:1} == "[" ]]; then
      params=${line:i+2}
      params=${params%%m*}
      i=$((i + 3 + ${#params}))
      [[ -z $params ]] && params=0
      IFS=';' read -ra codes <<<"$params"
      for ((p = 0; p < ${#codes[@]}; p++)); do
        case ${codes[p]} in
          0) fg=7 bg=0 rev=0 ;;
          7) rev=1 ;;
          27) rev=0 ;;
          3[0-7]) fg=$((codes[p] - 30)) ;;
          39) fg=7 ;;
          4[0-7]) bg=$((codes[p] - 40)) ;;
          49) bg=0 ;;
          38 | 48) [[ ${codes[p + 1]} == 5 ]] && p=$((p + 2)) || p=$((p + 4)) ;;
        esac
      done
      continue
    fi
    if { ((rev == 0)) && ((bg == 7)); } || { ((rev == 1)) && ((fg == 7)); }; then
      marks+="#"
    else
      marks+="."
    fi
    i=$((i + 1))
  done
  echo "$marks"
}

# e2e_expect_reversed ROW FIRST LAST WHAT: columns FIRST to LAST of the row
# show reverse video.
e2e_expect_reversed() {
  local marks cells want
  marks=$(e2e_reversed "$1")
  cells=${marks:$2-1:$3-$2+1}
  want=$(printf '#%.0s' $(seq "$2" "$3"))
  if [[ $cells != "$want" ]]; then
    echo "FAIL: $4: columns $2 to $3 of row $1 are not all in reverse video"
    echo "      row $1: '$(e2e_row "$1")'"
    echo "      marks:  '$marks'"
    E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# e2e_bar_of ROW: the first and last column of the longest run of reverse
# video in the row, or nothing.
e2e_bar_of() {
  awk -v s="$(e2e_reversed "$1")" 'BEGIN {
    best = 0
    for (i = 1; i <= length(s); i++) {
      if (substr(s, i, 1) != "#") continue
      for (j = i; j <= length(s) && substr(s, j, 1) == "#"; j++) {}
      if (j - i > best) { best = j - i; from = i }
      i = j
    }
    if (best > 0) print from, from + best - 1
  }'
}

for term in xterm screen; do
  echo "--- TERM=$term"
  e2e_start env TERM="$term" kv --name "Ann Lee" --site "Hill School" review
  e2e_wait_for "Skip instructions" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "Enter File Number" || e2e_finish
  e2e_reply BARS.QST
  e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
  e2e_reply 2
  e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "REPORT:" || e2e_finish
  sleep 0.3
  # The panel's bar: "Tourist...Pupil...Student" in its frame, all reversed.
  e2e_expect_at 2 18 "┌Tourist"
  e2e_expect_reversed 2 19 58 "the level-of-thinking bar ($term)"
  e2e_expect_reversed 4 34 42 "the style label ($term)"

  e2e_reply "clear blue"
  e2e_wait_for "Press <ENTER> key to continue?" || e2e_finish
  e2e_reply "*"
  e2e_wait_for "Print to (S)creen" || e2e_finish
  e2e_reply S
  e2e_wait_for "Please enter your name" || e2e_finish
  e2e_reply "Ann Lee"
  e2e_wait_for "Is the above correct" || e2e_finish
  e2e_reply Y
  e2e_wait_for "Press <ENTER> key for more?" || e2e_finish
  e2e_keys Enter
  e2e_wait_for "Quantity and Quality Report" || e2e_finish
  e2e_reply S
  e2e_wait_for "LEVEL OF THINKING" || e2e_finish
  sleep 0.3
  # One right answer at the Student style: the Right and the Student bar
  # are whole bars of blanks.
  for name in Right Student; do
    row=$(e2e_screen | grep -n "^ *$name  " | head -1 | cut -d: -f1)
    e2e_expect "a row for $name ($term)" test -n "$row"
    [[ -n $row ]] || continue
    read -r first last <<<"$(e2e_bar_of "$row")"
    e2e_expect "a bar on the $name row ($term)" test -n "$first"
    [[ -n $first ]] || continue
    e2e_expect "the $name bar is longer than 12 cells ($term)" test $((last - first + 1)) -gt 12
    e2e_expect "the $name bar is blanks ($term)" \
      test -z "$(e2e_row "$row" | cut -c"$first"-"$last" | tr -d ' ')"
  done
  tmux -S "$E2E_SOCKET" kill-server 2>/dev/null
done

e2e_finish
