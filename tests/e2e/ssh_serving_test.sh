#!/usr/bin/env bash
# Learners served over SSH as docs/serving.md sets it up: a private sshd on
# 127.0.0.1 runs the guide's own sshd_config lines (read from the guide
# between its marker lines), over a working folder that "kv init" made and
# the programs installed to a temporary prefix. Learners log in with
# "ssh -tt" inside tmux at 80 x 25. Nothing a learner types or asks of ssh
# reaches a shell or another file, the connection ends with the program
# (BYE, End Menu 5) and the program with the connection (a killed client),
# and twenty learners at once each leave one whole report record that the
# game scores of one more learner rank.
#
# Nothing of the machine's own sshd, its configuration or its accounts is
# used: the test runs as the current user (root) with its own host key,
# client key, authorized keys, known hosts and settings folder.
source "$(dirname "$0")/lib.sh"

sshd_program=/usr/sbin/sshd
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: serving over SSH needs an sshd of its own, which only root can start here"
  exit 77
fi
if [[ ! -x $sshd_program ]]; then
  echo "SKIP: no $sshd_program (the Debian package openssh-server)"
  exit 77
fi

e2e_setup
guide="$(cd "$(dirname "$0")/../.." && pwd)/docs/serving.md"
keys="$E2E_DIR/ssh"
work="$E2E_DIR/srv-kv"
marker="kv-test-shell-prompt"
sshd_pid=

# descendants PID: every process below PID.
descendants() {
  ps -e -o pid=,ppid= | awk -v root="$1" '
    { parent[$1] = $2 }
    END { for (p in parent) { q = p; while ((q in parent) && q != root && q > 1) q = parent[q]; if (q == root && p != root) print p } }'
}

# Our sshd, then every process of its sessions (found first: they outlive
# it); the machine's own processes are never touched.
ssh_teardown() {
  local below pid
  if [[ -n $sshd_pid ]]; then
    below=$(descendants "$sshd_pid")
    kill "$sshd_pid" 2>/dev/null
    for pid in $below; do kill -KILL "$pid" 2>/dev/null; done
    wait "$sshd_pid" 2>/dev/null
  fi
  e2e_teardown
}
trap ssh_teardown EXIT

# learner_programs: "PID NAME" of each process the sessions run (all but sshd).
learner_programs() {
  local pid name
  [[ -n $sshd_pid ]] || return 0
  for pid in $(descendants "$sshd_pid"); do
    name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
    [[ $name == sshd* ]] || echo "$pid $name"
  done
}

# no_shell WHERE: at a settled prompt the sessions run nothing but the
# launcher and the review program, and the screen shows no shell prompt.
no_shell() {
  local others
  others=$(learner_programs | awk '$2 != "kv" && $2 != "kvvr"')
  [[ -z $others ]] || { echo "FAIL: $1: the session runs $others"; E2E_FAILURES=$((E2E_FAILURES + 1)); }
  if e2e_screen | grep -qF "$marker"; then
    echo "FAIL: $1: a shell prompt shows"; E2E_FAILURES=$((E2E_FAILURES + 1))
  fi
}

# kvvr_pid: the review program of the one session running: kv itself for
# `kv review` (it runs the review program in its own process), kvvr when
# the launcher's menu started it.
kvvr_pid() { learner_programs | awk '$2 == "kvvr" || $2 == "kv" { print $1 }'; }

# ended PID: the process is gone or has exited (a zombie until sshd reaps it).
ended() { [[ ! -e /proc/$1 ]] || grep -q '^State:[[:space:]]*[ZX]' "/proc/$1/status" 2>/dev/null; }

listening_ports() {
  local _ address state
  while read -r _ address _ state _; do
    [[ $state == 0A ]] && echo $((16#${address##*:}))
  done < <(tail -q -n +2 /proc/net/tcp /proc/net/tcp6 2>/dev/null)
}

# pick_port NAME [TAKEN...]: sets NAME to a port that nothing listens on
# and that is none of TAKEN.
pick_port() {
  local port used
  used=" $(listening_ports | tr '\n' ' ') ${*:2} "
  while :; do
    port=$((20000 + RANDOM % 40000))
    [[ $used == *" $port "* ]] || { printf -v "$1" '%s' "$port"; return; }
  done
}

# --- The installed programs and the working folder, as the guide makes it.
cmake --install "$(dirname "$KV_BIN_DIR")" --prefix "$E2E_DIR/prefix" >/dev/null ||
  { echo "FAIL: cmake --install"; exit 1; }
install -d -m 2775 "$work"
(umask 002 && "$E2E_DIR/prefix/bin/kv" init "$work" >/dev/null) || { echo "FAIL: kv init"; exit 1; }
# A two-item file for the tests of many learners at once (same answer to both).
printf '%s\r\n' "Short test" "Serving, 2026" "Two items with one answer" \
  "Which planet is the largest?" "" "Jupiter" "" "Saturn" "Neptune" "Uranus" "" \
  "Name the largest planet." "" "Jupiter" "" "Mars" "Venus" "Earth" "" >"$work/SHORT.QST"
# A question file outside the folder, and a link that leads to it.
cp "$work/SHORT.QST" "$E2E_DIR/OUTSIDE.QST"
ln -s ../../OUTSIDE.QST "$work/quests/LINK.QST"

# --- Keys, the guide's lines and our sshd.
mkdir -p "$keys" "$E2E_DIR/learner-config"
ssh-keygen -q -t ed25519 -N '' -f "$keys/host_key" || exit 1
ssh-keygen -q -t ed25519 -N '' -f "$keys/learner_key" || exit 1
key_options=$(sed -n '/^<!-- kv serving key: begin -->$/,/^<!-- kv serving key: end -->$/p' "$guide" |
  awk '/ ssh-ed25519 / { print $1 }')
e2e_expect "the guide gives the options of a key line" test -n "$key_options"
echo "$key_options $(cat "$keys/learner_key.pub")" >"$keys/authorized_keys"

guide_lines=$(sed -n '/^# kv serving: begin$/,/^# kv serving: end$/p' "$guide")
e2e_expect "the guide has its sshd_config lines" grep -q "ForceCommand" <<<"$guide_lines"

# sshd_config PORT_FOR_LEARNERS PORT_FOR_GUEST: the lines of this test's
# own (where to listen, its keys, the programs' folder on PATH, no PAM),
# then the guide's lines as they stand, with the working folder put in
# place of /srv/kv and each Match on an account put on a port of its own.
sshd_config() {
  local lines=${guide_lines//\/srv\/kv/$work}
  lines=${lines//Match Group kvlearners/Match LocalPort $1}
  lines=${lines//Match User kvguest/Match LocalPort $2}
  cat <<EOF
ListenAddress 127.0.0.1:$1
ListenAddress 127.0.0.1:$2
HostKey $keys/host_key
PidFile $keys/sshd.pid
AuthorizedKeysFile $keys/authorized_keys
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
SetEnv PATH=$E2E_DIR/prefix/bin:/usr/bin:/bin XDG_CONFIG_HOME=$E2E_DIR/learner-config ASAN_OPTIONS=detect_leaks=0 PS1=$marker
$lines
EOF
}

# sshd needs its privilege separation folder; a machine whose sshd never
# ran has none yet.
[[ -d /run/sshd ]] || install -d -m 0755 /run/sshd
for attempt in 1 2 3 4 5; do
  pick_port learner_port
  pick_port guest_port "$learner_port"
  sshd_config "$learner_port" "$guest_port" >"$keys/sshd_config"
  "$sshd_program" -t -f "$keys/sshd_config" || { echo "FAIL: sshd -t rejects the configuration"; exit 1; }
  "$sshd_program" -D -e -f "$keys/sshd_config" 2>"$keys/sshd.log" &
  sshd_pid=$!
  for ((i = 0; i < 100; i++)); do
    grep -q "port $learner_port\." "$keys/sshd.log" && grep -q "port $guest_port\." "$keys/sshd.log" && break 2
    kill -0 "$sshd_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$sshd_pid" 2>/dev/null
  wait "$sshd_pid" 2>/dev/null
  sshd_pid=
done
if [[ -z $sshd_pid ]]; then
  echo "FAIL: sshd did not start"; cat "$keys/sshd.log"; exit 1
fi
e2e_expect "each Match of the guide is on a port" \
  test "$(grep -c "^Match LocalPort" "$keys/sshd_config")" -eq 2 -a "$(grep -c "^Match" "$keys/sshd_config")" -eq 2

{
  echo "[127.0.0.1]:$learner_port $(cat "$keys/host_key.pub")"
  echo "[127.0.0.1]:$guest_port $(cat "$keys/host_key.pub")"
} >"$keys/known_hosts"
cat >"$keys/ssh_config" <<EOF
Host learner
  Port $learner_port
Host guest
  Port $guest_port
Host *
  HostName 127.0.0.1
  User $(id -un)
  IdentityFile $keys/learner_key
  IdentitiesOnly yes
  UserKnownHostsFile $keys/known_hosts
  GlobalKnownHostsFile /dev/null
  StrictHostKeyChecking yes
  BatchMode yes
  ConnectTimeout 5
  LogLevel ERROR
EOF
client=(ssh -F "$keys/ssh_config")

# ssh_session HOST: a learner's login inside tmux; the line after the
# connection ends tells how ssh exited.
ssh_session() {
  e2e_start bash -c '"$@"; echo "[ssh exit $?]"' _ "${client[@]}" -tt "$1"
}

# --- What a learner asks of ssh itself: a command of their own, sftp, a
# forwarding either way. None of it gets past the forced command.
for host in learner guest; do
  output=$(timeout 10 "${client[@]}" -T "$host" "touch $E2E_DIR/pwned; echo $marker" </dev/null 2>&1)
  e2e_expect "$host: a command of the learner's own does not run" \
    test ! -e "$E2E_DIR/pwned" -a "${output/$marker/}" == "$output"
  echo "get $work/QUESTFIL.MNU $E2E_DIR/stolen" |
    timeout 10 sftp -F "$keys/ssh_config" -b - "$host" >/dev/null 2>&1
  e2e_expect "$host: no sftp" test ! -e "$E2E_DIR/stolen"
  output=$(timeout 10 "${client[@]}" -W "127.0.0.1:$learner_port" "$host" </dev/null 2>/dev/null)
  e2e_expect "$host: no TCP forwarding" test "${output/SSH-2.0/}" == "$output"
  pick_port remote_port "$learner_port" "$guest_port"
  timeout 10 "${client[@]}" -N -o ExitOnForwardFailure=yes \
    -R "127.0.0.1:$remote_port:127.0.0.1:$learner_port" "$host" </dev/null 2>/dev/null
  status=$?
  e2e_expect "$host: no remote forwarding (ssh exit $status)" test "$status" -ne 0 -a "$status" -ne 124
done

# --- One learner with an account of their own (BBSGAME): the name comes
# from the login; control keys, names from elsewhere, a long line, the
# catalogue editor; one question answered; End Menu 5 ends the login.
start=$(date +%s%N)
ssh_session learner
e2e_wait_for "Skip instructions" || e2e_finish
connect_ms=$((($(date +%s%N) - start) / 1000000))
echo "connect to the skip prompt: $connect_ms ms"
e2e_expect_at 13 22 "$(id -un)"
e2e_expect_at 15 32 "Hill School BBS"
e2e_expect_at 16 34 "BBS  GAME"
no_shell "the title screen"

# try_control_keys WHERE PROMPT: Ctrl-C, Ctrl-Z and Ctrl-\ leave the
# program where it was.
try_control_keys() {
  local before
  before=$(kvvr_pid)
  e2e_keys C-c C-z 'C-\'
  sleep 0.5
  e2e_expect "$1: the review program still runs after Ctrl-C, Ctrl-Z, Ctrl-\\" \
    test -n "$before" -a "$(kvvr_pid)" == "$before"
  e2e_expect "$1: the prompt is still there" bash -c 'grep -qF -- "$1" <<<"$2"' _ "$2" "$(e2e_screen)"
  e2e_expect "$1: the connection is still up" bash -c '! grep -q "ssh exit" <<<"$1"' _ "$(e2e_screen)"
  no_shell "$1"
}
try_control_keys "the title screen" "Skip instructions"
e2e_keys Enter
e2e_wait_for "Enter File Number" || e2e_finish
try_control_keys "the question file menu" "Enter File Number"

# Names of files outside the folders, by any road, and a line far longer
# than any name: each the menu's own not-found notice.
long_line=$(printf 'A%.0s' {1..3000})
for name in /etc/passwd ../OUTSIDE.QST quests/../../OUTSIDE.QST "$E2E_DIR/OUTSIDE.QST" \
  quests/LINK.QST quests "$long_line"; do
  e2e_type "$name"; e2e_keys Enter
  e2e_wait_for "was not found." || e2e_finish
  e2e_expect_at 10 15 "${name:0:40}"
  no_shell "the notice for ${name:0:30}"
  e2e_keys Enter
  e2e_wait_for "Enter File Number" || e2e_finish
done
e2e_type "E"; e2e_keys Enter
e2e_wait_for "Only SYSOP can edit BBS QUESTFIL.MNU" || e2e_finish
e2e_wait_for "Enter File Number" || e2e_finish

# BASICS.QST from the catalogue, CRAM: the first question answered right.
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
e2e_keys Enter
e2e_wait_for "REPORT:" || e2e_finish
try_control_keys "a question" "REPORT:"
# The right answer to whichever question of the sample file comes first.
stem=$(e2e_row 7)
case $stem in
  *planet*) answer="Jupiter" ;;
  *ocean*) answer="the Pacific Ocean" ;;
  *plants*) answer="carbon dioxide" ;;
  *"Sound travels"*) answer="FALSE" ;;
  *hexagon*) answer="six" ;;
  *doubled*) answer=$(($(sed -E 's/.*What is +(-?[0-9]+) doubled.*/\1/' <<<"$stem") * 2)) ;;
  *insect*) answer="6" ;;
  *metal*) answer="mercury" ;;
  *) answer="?" ;;
esac
e2e_expect "the first question is one of the sample file's: $stem" test "$answer" != "?"
e2e_type "$answer"; e2e_keys Enter
e2e_wait_for "RIGHT!!" || e2e_finish
e2e_keys Enter
e2e_wait_for "REPORT:" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "Input (B)ye or press <ENTER> key to continue?" || e2e_finish
e2e_type "B"; e2e_keys Enter
e2e_wait_for "Report Label" || e2e_finish
e2e_type "Ann"; e2e_keys Enter
e2e_wait_for "Is the above correct" || e2e_finish
e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish
e2e_expect "the record of the CRAM review" grep -q "BASICS.QST   CRM" "$work/OLDREPRT.REC"
e2e_expect "the records are group-writable (umask 002)" test "$(stat -c %a "$work/OLDREPRT.REC")" = 664

# The memory of one learner's review program, waiting at the End Menu.
pid=$(kvvr_pid)
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
sshd_rss=0
for p in $(descendants "$sshd_pid"); do
  [[ $(cat "/proc/$p/comm" 2>/dev/null) == sshd* ]] &&
    sshd_rss=$((sshd_rss + $(awk '/^VmRSS:/ { print $2 }' "/proc/$p/status" 2>/dev/null || echo 0)))
done
echo "resident memory of one learner's review program at the End Menu: ${rss:-?} kB (and of the login's sshd: $sshd_rss kB)"
e2e_expect "one review program for the learner" test -n "$rss"
no_shell "the End Menu"

e2e_type "5"; e2e_keys Enter
e2e_wait_for "No Write and Edit in BBS Mode" || e2e_finish
no_shell "End Menu 5"
e2e_wait_for "[ssh exit 0]" 10 || e2e_finish

# --- The shared account (BBS): the launcher's menu asks the name and offers
# nothing else of use; a killed client ends the review program at once.
ssh_session guest
e2e_wait_for "Your choice" || e2e_finish
e2e_expect "the launcher offers no write and edit program" bash -c '! grep -q "write and edit" <<<"$1"' _ "$(e2e_screen)"
no_shell "the launcher's menu"
sound=Y
for choice in 3 6 W "$long_line"; do
  e2e_type "$choice"; e2e_keys Enter
  e2e_wait_for "Please choose one of the numbers or letters shown." || e2e_finish
  # Sound, a choice that clears the notice and shows that it was taken.
  [[ $sound == Y ]] && sound=N || sound=Y
  e2e_type "4"; e2e_keys Enter
  e2e_wait_for "   4  Sound     $sound" || e2e_finish
done
e2e_type "S"; e2e_keys Enter
e2e_wait_for "Settings are not saved in BBS mode." || e2e_finish
e2e_type "R"; e2e_keys Enter
e2e_wait_for "Please enter a name (1) and a site (2) first." || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "Name:" || e2e_finish
e2e_type "Guest Learner"; e2e_keys Enter
e2e_wait_for "   1  Name      Guest Learner" || e2e_finish
e2e_type "R"; e2e_keys Enter
e2e_wait_for "Skip instructions" || e2e_finish
e2e_expect_at 13 22 "Guest Learner"
e2e_expect_at 16 33 "BBS version"
no_shell "the guest's title screen"
e2e_expect "nothing saved for the guest" test -z "$(ls -A "$E2E_DIR/learner-config")"

pid=$(kvvr_pid)
pane=$(tmux -S "$E2E_SOCKET" display-message -p -t e2e '#{pane_pid}')
client_pid=$(for p in $(descendants "$pane"); do [[ $(cat "/proc/$p/comm" 2>/dev/null) == ssh ]] && echo "$p"; done)
e2e_expect "the guest's review program and ssh client are found" test -n "$pid" -a -n "$client_pid"
kill -KILL "$client_pid"
for ((i = 0; i < 20; i++)); do ended "$pid" && break; sleep 0.05; done
e2e_expect "the review program ends within a second of the client's end" ended "$pid"

# --- Twenty learners at once take a TEST of the same file; the report
# records file is made anew by whichever of them comes first.
mv "$work/OLDREPRT.REC" "$E2E_DIR/OLDREPRT.before"
learners=20
sockets=()
for ((n = 1; n <= learners; n++)); do
  ssh_session learner
  sockets[n]=$E2E_SOCKET
done
# each TEXT / each_type TEXT: wait for TEXT, type TEXT and ENTER, on every
# learner's screen in turn; "%02d" in each_type's TEXT is the learner.
each() {
  local n
  for ((n = 1; n <= learners; n++)); do
    E2E_SOCKET=${sockets[n]}
    e2e_wait_for "$1" 30 || e2e_finish
  done
}
each_type() {
  local n text
  for ((n = 1; n <= learners; n++)); do
    E2E_SOCKET=${sockets[n]}
    printf -v text "$1" "$n"
    e2e_type "$text"; e2e_keys Enter
  done
}
level_of() { echo $(((${1#0} - 1) % 3 + 1)); }  # Pupil, Student, Professional in turn
each "Skip instructions"; each_type ""
each "Enter File Number"; each_type "SHORT.QST"
each "Enter 1, 1d, 2, 2d, or 3?"; each_type "3"
each "Enter 1, 2, 3, or BYE?"
for ((n = 1; n <= learners; n++)); do
  E2E_SOCKET=${sockets[n]}; e2e_type "$(level_of "$n")"; e2e_keys Enter
done
each "Too few items for a standard test."; each_type ""
each "Press the <ENTER> key to continue?"; each_type ""
each "REPORT:"; each_type "Jupiter"
each "RIGHT!!"; each_type ""
each "   2. "; each "REPORT:"; each_type "Jupiter"
each "RIGHT!!"; each_type ""
each "Report Label"; each_type "Learner %02d"
# The last ENTER of all twenty in a row: their records go in at once.
each "Is the above correct"; each_type ""
each "End Menu"

records=$(tail -n +4 "$work/OLDREPRT.REC" | tr -d '\r')
e2e_expect "one title line, one heading" test "$(head -3 "$work/OLDREPRT.REC" | tr -d '\r' | grep -c "^COM TOT")" -eq 1 -a \
  "$(head -1 "$work/OLDREPRT.REC" | tr -d '\r')" == "$(id -un)     Hill School BBS"
e2e_expect "exactly $learners new records" test "$(grep -c . <<<"$records")" -eq "$learners"
e2e_expect "every line ends with CR LF" test "$(grep -c $'\r$' "$work/OLDREPRT.REC")" -eq $((learners + 3))
e2e_expect "the file stays group-writable" test "$(stat -c %a "$work/OLDREPRT.REC")" = 664
tags=(PUP STU PRO)
for ((n = 1; n <= learners; n++)); do
  printf -v label "Learner %02d" "$n"
  line=$(grep -F "$label" <<<"$records")
  tag=${tags[$(level_of "$n") - 1]}
  e2e_expect "$label: one whole record of 101 characters, $tag, 2 right" \
    test "$(grep -c . <<<"$line")" -eq 1 -a "${#line}" -eq 101 -a "${line:8:12}" == "SHORT.QST   " \
    -a "${line:21:3}" == "$tag" -a "${line:37:7}" == "  2   0" -a "${line:82:19}" == "$(printf '%-19s' "$label")"
done

each_type "BYE"
each "[ssh exit 0]"

# --- One more learner: BYE at the title screen goes to the End Menu, whose
# GAME SCORES rank the twenty tests; leaving them writes the file back,
# lowest score first; BYE ends the connection.
ssh_session learner
e2e_wait_for "Skip instructions" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish
e2e_type "4"; e2e_keys Enter
e2e_wait_for "Report Label" || e2e_finish
e2e_type "Ranker"; e2e_keys Enter
e2e_wait_for "Is the above correct" || e2e_finish
e2e_keys Enter
e2e_wait_for "Enter 1, 2 or BYE?" || e2e_finish
e2e_type "1"; e2e_keys Enter
e2e_wait_for "ALL GAME SCORES" || e2e_finish
e2e_wait_for "Press the <ENTER> key for more" || e2e_finish
first_rank=$(e2e_screen | sed -nE 's/^ +1 +([0-9,]+) +(Learner [0-9]+).*/\1 \2/p')
e2e_keys Enter
e2e_wait_for "Press the <ENTER> key for more or enter BYE" || e2e_finish
e2e_keys Enter
e2e_wait_for "Press the <ENTER> key to continue" || e2e_finish
e2e_expect "the list ends with rank $learners" bash -c 'grep -qE "^ +$1 +[0-9,]+ +Learner" <<<"$2"' _ "$learners" "$(e2e_screen)"
e2e_keys Enter
e2e_wait_for "Enter 1, 2 or BYE?" || e2e_finish
e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "End Menu" || e2e_finish

scored=$(tail -n +4 "$work/OLDREPRT.REC" | tr -d '\r')
e2e_expect "the game scores keep the $learners tests" test "$(grep -c . <<<"$scored")" -eq "$learners"
e2e_expect "each learner once" test "$(cut -c83-101 <<<"$scored" | sort -u | grep -c "^Learner")" -eq "$learners"
e2e_expect "lowest score first" bash -c 'cut -c103- <<<"$1" | tr -d " " | sort -n -c' _ "$scored"
e2e_expect "Professional above Student above Pupil" \
  test "$(cut -c22-24 <<<"$scored" | uniq | tr '\n' ' ')" == "PUP STU PRO "
best_score=$(tail -1 <<<"$scored" | cut -c103- | tr -d ' ')
shown_score=${first_rank%% *}
e2e_expect "the best score ($best_score) ranks first on the screen ($first_rank)" \
  test -n "$best_score" -a "${shown_score//,/}" == "$best_score"
e2e_expect "the file stays group-writable after the game scores" test "$(stat -c %a "$work/OLDREPRT.REC")" = 664

e2e_type "BYE"; e2e_keys Enter
e2e_wait_for "[ssh exit 0]" || e2e_finish
e2e_expect "no review program is left" test -z "$(learner_programs)"
e2e_finish
