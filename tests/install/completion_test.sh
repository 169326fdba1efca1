#!/usr/bin/env bash
# The bash completion of kv: what it offers for a table of half-typed
# command lines, in a folder of question banks, question files and others.
#   KV_SOURCE_DIR  the source tree holding completion/ (set by ctest)
set -u
failures=0
work=$(mktemp -d "${TMPDIR:-/tmp}/kv-completion.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir lessons
touch biology.gift cards.CSV notes.txt deck.apkg SCIENCE.QST basics.qst report.pdf lessons/LATIN.QST
# shellcheck source=/dev/null
source "$KV_SOURCE_DIR/completion/kv.bash"

# offers "WORDS" "EXPECTED": completing the last of WORDS (bash's words, an
# "=" on its own as bash splits --option=VALUE) offers EXPECTED, sorted.
offers() {
  local got
  read -r -a COMP_WORDS <<<"$1"
  [[ $1 == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  _kv
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  if [[ $got != "$2" ]]; then
    echo "FAIL: '$1' offers '$got', expected '$2'"
    failures=$((failures + 1))
  fi
}

offers "kv " "export import init print review stats write"
offers "kv re" "review"
offers "kv --" "--answer-log --colors --encoding --force --format --header --help --mode --name --no-header --output --paper --pdf --printer --site --sound --title --version"
offers "kv import cards.CSV --encoding " "cp437 utf-8 windows-1252"
offers "kv --answer-log " "off on"
offers "kv stats --" "--all-attempts --csv --help --learner --learners --since --tsv"
offers "kv stats --since 2027-01-04 " "SCIENCE.QST basics.qst lessons"
offers "kv --mo" "--mode"
offers "kv --mode " "BBS BBSGAME FULLGAME LOCAL"
offers "kv --mode BBS" "BBS BBSGAME"
offers "kv --mode = F" "FULLGAME"
offers "kv --mode =" "BBS BBSGAME FULLGAME LOCAL"
offers "kv --mode=BBSG" "BBSGAME"
offers "kv --sound " "N Y"
offers "kv --name " ""
offers "kv --name review " "export import init print review stats write"
offers "kv --mode BBS review " ""
offers "kv import " "biology.gift cards.CSV deck.apkg lessons notes.txt"
offers "kv import b" "biology.gift"
offers "kv --force import biology.gift " ""
offers "kv export " "SCIENCE.QST basics.qst lessons"
offers "kv export lessons/" "lessons/LATIN.QST"
offers "kv export SCIENCE.QST --format " "csv gift"
offers "kv export SCIENCE.QST --output " "SCIENCE.QST basics.qst biology.gift cards.CSV deck.apkg lessons notes.txt report.pdf"
offers "kv init " "lessons"
offers "kv print " "SCIENCE.QST basics.qst biology.gift cards.CSV deck.apkg lessons notes.txt report.pdf"
offers "kv print KVTEST.FIL --paper " "a4 letter"
offers "kv print KVTEST.FIL --pdf " "lessons report.pdf"
offers "kv print KVTEST.FIL --title " ""
offers "kv print KVTEST.FIL " ""

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
