#!/usr/bin/env bash
# kv print into a real print queue: a cupsd of the test's own (its own
# configuration, spool and socket in a temporary folder, never the
# machine's) with a queue "kvtest" whose device is a file, written by a
# backend of the test's own that copies each job as it comes. The launcher's
# printer "|lp -d kvtest" gets the PDF of a test; the job that lands in the
# queue's file has the text that kv print --pdf gives for the same test.
# Skipped with a message where CUPS cannot start here.
source "$(dirname "$0")/lib.sh"

cupsd_program=/usr/sbin/cupsd
for tool in "$cupsd_program" lp lpstat pdftotext; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: no $tool (the Debian packages cups-daemon, cups-client and poppler-utils)"
    exit 77
  fi
done
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: a cupsd of its own needs root here"
  exit 77
fi

e2e_setup
cups="$E2E_DIR/cups"
cupsd_pid=
cups_teardown() {
  if [[ -n $cupsd_pid ]]; then
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  e2e_teardown
}
trap cups_teardown EXIT

mkdir -p "$cups"/{spool,spool/tmp,cache,state,logs,ppd,ssl,bin/backend} "$E2E_DIR/out"
# CUPS's own programs, and the backend "kvfile": the job as it came, to the
# file its device names.
for part in filter daemon cgi-bin notifier monitor; do
  [[ -e /usr/lib/cups/$part ]] && ln -s "/usr/lib/cups/$part" "$cups/bin/$part"
done
cat >"$cups/bin/backend/kvfile" <<'BACKEND'
#!/bin/sh
if [ $# -eq 0 ]; then
  echo 'file kvfile "Unknown" "kv print test file"'
  exit 0
fi
cat "${6:--}" >"${DEVICE_URI#kvfile:}" || exit 1
BACKEND
chmod 700 "$cups/bin/backend/kvfile"
chmod 755 "$cups" "$E2E_DIR" "$E2E_DIR/out"
socket="$cups/cups.sock"
cat >"$cups/cupsd.conf" <<CONF
Listen $socket
Browsing No
LogLevel ${KV_CUPS_LOG_LEVEL:-warn}
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/cups-files.conf" <<CONF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
ServerBin $cups/bin
DataDir /usr/share/cups
ErrorLog $cups/logs/error_log
AccessLog $cups/logs/access_log
PageLog $cups/logs/page_log
Sandboxing Relaxed
CONF
# A queue without a driver passes the job on unchanged to its device.
cat >"$cups/printers.conf" <<CONF
<Printer kvtest>
Info kv print test
DeviceURI kvfile:$E2E_DIR/out/job.pdf
State Idle
Accepting Yes
Shared No
</Printer>
CONF
export CUPS_SERVER="$socket"

"$cupsd_program" -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/logs/stdout" 2>&1 &
cupsd_pid=$!
for _ in $(seq 1 50); do
  lpstat -p kvtest >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
if ! lpstat -p kvtest >/dev/null 2>&1; then
  echo "SKIP: CUPS could not start here:"
  cat "$cups/logs/stdout" "$cups/logs/error_log" 2>/dev/null | tail -5
  exit 77
fi

cd "$E2E_DIR/demo" || exit 1
printf '%s\r\n' "  1. What is the capital of France?  A) Berlin  B) Paris  C) Rome" "" \
  "  2. Which number is prime?" "     A) 4" "     B) 9" "     C) 7" "" \
  "  3. Name the largest planet." "" " 1  B" " 2  C" " 3  Jupiter  ::  jupiter" >T.TXT

e2e_expect "kv print sends the test to the queue" \
  "$KV_BIN_DIR/kv" print T.TXT --title "Geography" --printer "|lp -d kvtest"
# The job is done when the queue's file is there and the queue is empty.
for _ in $(seq 1 100); do
  [[ -s $E2E_DIR/out/job.pdf && -z $(lpstat -o kvtest 2>/dev/null) ]] && break
  sleep 0.1
done
e2e_expect "the queue's device got a PDF" grep -q '^%PDF-' "$E2E_DIR/out/job.pdf"
"$KV_BIN_DIR/kv" print T.TXT --title "Geography" --pdf direct.pdf >/dev/null
pdftotext -layout "$E2E_DIR/out/job.pdf" printed.txt
pdftotext -layout direct.pdf direct.txt
e2e_expect "the printed job has the same text as the PDF kv print writes" cmp printed.txt direct.txt
e2e_expect "the printed job has the key with its answer texts" grep -q "2\.  *C  *7" printed.txt
e2e_expect "the printed job is headed by the title" grep -q "^ *Geography" printed.txt
e2e_finish
