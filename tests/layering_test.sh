#!/usr/bin/env bash
# The layers of the source tree, checked by reading the includes: each
# layer includes only itself and the layers below it, and only the terminal
# back end (and the programs' main files through program/run_on_terminal,
# tests and benchmarks) sees the terminal. The build gives each layer only
# its own headers and those of the layers below it, so the compiler refuses
# the same mistakes; what it cannot see, the floors inside a program, is
# checked here alone.
set -u
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top/src" || exit 2
failures=0

basics='basics/[a-z_0-9]+\.h'
terminal='terminal/[a-z_0-9]+\.h'
# The frame that runs a program on the terminal, for the main files only.
on_terminal='program/run_on_terminal\.h'

# includes FILE: the project headers FILE includes, one a line.
includes() { sed -n 's/^#include "\([^"]*\)".*/\1/p' "$1"; }

# check ALLOWED_REGEX WHAT FILE...
check() {
  local allowed=$1 what=$2 file header
  shift 2
  for file in "$@"; do
    [[ -f $file ]] || continue
    while read -r header; do
      [[ -z $header ]] && continue
      if ! [[ $header =~ ^($allowed)$ ]]; then
        echo "$file includes $header: $what"
        failures=$((failures + 1))
      fi
    done < <(includes "$file")
  done
}

shopt -s globstar nullglob
check "$basics" "the basics include only the basics" basics/*.{h,cpp}
check "$basics|console/[a-z_0-9]+\.h" "the console sees only the console and the basics" console/*.{h,cpp}
check "$basics|console/[a-z_0-9]+\.h|$terminal" "the terminal sees only the console and the basics" terminal/*.{h,cpp}
check "handover/[a-z_0-9/]+\.h" "the hand-over stands alone" handover/**/*.{h,cpp}
check "$basics|questions/[a-z_0-9/]+\.h" "question files see only the basics" questions/**/*.{h,cpp}
check "$basics|questions/[a-z_0-9/]+\.h|exchange/[a-z_0-9/]+\.h" \
  "the exchange of question banks sees only question files and the basics" exchange/**/*.{h,cpp}
check "$basics|print/[a-z_0-9/]+\.h" "printing on pages sees only the basics" print/**/*.{h,cpp}
for file in program/*.{h,cpp}; do
  case $file in
    program/run_on_terminal.*) check "(basics|console|terminal|handover|program)/[a-z_0-9]+\.h" "the terminal frame sees the console and the hand-over" "$file" ;;
    *) check "(basics|console|handover|program)/[a-z_0-9]+\.h" "the program frame sees the console and the hand-over" "$file" ;;
  esac
  for header in $(includes "$file"); do
    if [[ $header =~ ^$terminal$ ]] && ! [[ $file =~ ^program/run_on_terminal ]]; then
      echo "$file includes $header: only the terminal frame sees the terminal"
      failures=$((failures + 1))
    fi
  done
done
check "(basics|console|handover|program|questions|review)/[a-z_0-9/]+\.h" "the review program sees the layers below it" review/**/*.{h,cpp}
check "(basics|console|handover|program|questions|writer)/[a-z_0-9/]+\.h" "the write program sees the layers below it" writer/**/*.{h,cpp}
check "(basics|console|handover|program|questions|exchange|print|launcher)/[a-z_0-9/]+\.h" "the launcher sees the layers below it" \
  $(ls launcher/**/*.{h,cpp} | grep -v '^launcher/main\.cpp$')
# The launcher's main file also runs the review program and the write
# program in its own process.
check "(basics|console|handover|program|questions|exchange|print|launcher)/[a-z_0-9/]+\.h|review/(state/review_program|shell/program_start)\.h|writer/(state/writer_program|menu/writer_start)\.h" \
  "the launcher's main file sees the layers below it and the entries of the two programs" launcher/main.cpp

# floors PROGRAM MODEL_REGEX FLOOR...: inside a program, the subfolders
# given highest first. A file includes headers of its own floor and of the
# floors below it, never one above; the program's state (the headers that
# MODEL_REGEX matches) is seen from every floor and sees only itself. Every
# file of the program lies in the table: a new subfolder must take a floor.
floors() {
  local program=$1 model=$2 file header sub floor allowed below
  shift 2
  local -a table=("$@")
  for file in "$program"/**/*.{h,cpp}; do
    [[ $file == "$program/main.cpp" ]] && continue
    if [[ $file =~ ^($model)$ || $file =~ ^(${model%\\.h}\.cpp)$ ]]; then
      allowed=$model
    else
      sub=${file#"$program"/}
      sub=${sub%%/*}
      allowed="" below=0
      for floor in "${table[@]}"; do
        [[ $floor == "$sub" ]] && below=1
        ((below)) && allowed+="${allowed:+|}$program/$floor/[a-z_0-9]+\\.h"
      done
      if [[ -z $allowed ]]; then
        echo "$file: $sub is not in the table of $program's floors"
        failures=$((failures + 1))
        continue
      fi
      allowed+="|$model"
    fi
    while read -r header; do
      [[ $header == "$program"/* ]] || continue
      if ! [[ $header =~ ^($allowed)$ ]]; then
        echo "$file includes $header: calls run down the floors of $program"
        failures=$((failures + 1))
      fi
    done < <(includes "$file")
  done
}
# The review program: the shell starts and sets up a review and ends it;
# the session runs one (the question loop and the screens that interrupt
# it); the catalogue opens question files; the reports show and keep what
# a review did; the engine holds the rules the session applies; the state
# is the program object and the models it holds (the review, the tally,
# the catalogue).
floors review 'review/state/[a-z_0-9]+\.h' \
  shell session catalogue reports engine state
# The write program: the menu starts the tasks; selecting (pooling, the
# test file) presents items and hands them to item entry and the editors;
# the listing prints them; every task loads and stores its data files
# through files. The state is the program object with what it holds (the
# item tables, the selection, the menu file's text and its layout strings,
# the editor's lines, the command runner it may be given) and the choices
# and outcomes.
#   menu -> select -> items -> print -> files -> state
floors writer 'writer/state/[a-z_0-9]+\.h' \
  menu select items print files state

# Inside the questioning engine calls flow one way: the question loop asks
# the judges of the answering styles for a verdict and applies it through
# the scoring and the pool rules. A judge never reaches the loop or the
# scoring; the pool rules and the scoring never reach the loop or a judge;
# the scoring never reaches the pool rules.
# forbid FORBIDDEN_REGEX WHAT FILE...: no FILE includes a header it matches.
forbid() {
  local forbidden=$1 what=$2 file header
  shift 2
  for file in "$@"; do
    [[ -f $file ]] || continue
    while read -r header; do
      if [[ $header =~ ^($forbidden)$ ]]; then
        echo "$file includes $header: $what"
        failures=$((failures + 1))
      fi
    done < <(includes "$file")
  done
}
engine=review/engine
judges="$engine/(answering_styles|key_terms)\.h"
forbid "review/session/(question_loop|end_screen)\.h|$engine/(scoring|question_pool)\.h" \
  "a judge returns its verdict, it never applies one" \
  $engine/{answering_styles,key_terms}.{h,cpp}
forbid "review/session/question_loop\.h|$engine/question_pool\.h|$judges" \
  "the scoring is applied by the question loop, it never calls back" $engine/scoring.{h,cpp}
forbid "review/session/question_loop\.h|$judges" \
  "the pool rules are applied by the question loop, they never call back" \
  $engine/question_pool.{h,cpp}

# The compiler keeps the tally's writers to the scoring (its fields are
# private); the one other door is the peer that the tests define for their
# set-up, so no source file may define a peer.
for file in **/*.{h,cpp}; do
  while IFS= read -r line; do
    echo "$file defines a peer ($line): only the tests open a model's fields"
    failures=$((failures + 1))
  done < <(grep -nE '\b(struct|class)[[:space:]]+[A-Za-z]+Peer[[:space:]]*(\{|:[^:])' "$file")
done

# Only the main files reach the terminal back end.
for file in review/**/*.{h,cpp} writer/**/*.{h,cpp} launcher/**/*.{h,cpp} questions/**/*.{h,cpp} exchange/**/*.{h,cpp} print/**/*.{h,cpp}; do
  [[ $file == */main.cpp ]] && continue
  for header in $(includes "$file"); do
    if [[ $header =~ ^$terminal$ || $header =~ ^$on_terminal$ ]]; then
      echo "$file includes $header: only the main files start the terminal"
      failures=$((failures + 1))
    fi
  done
  if grep -q '#include <n\?curses' "$file"; then
    echo "$file includes curses: only the terminal back end sees it"
    failures=$((failures + 1))
  fi
done

if ((failures > 0)); then
  echo "layering: $failures includes against the layers"
  exit 1
fi
echo "layering: every include follows the layers"
