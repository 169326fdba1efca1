#!/usr/bin/env bash
# The layers of the source tree, checked by reading the includes: each
# layer includes only itself and the layers below it, and only the terminal
# back end (and the programs' main files through program/run_on_terminal,
# tests and benchmarks) sees the terminal. The build links each layer only with the layers below it, so
# this check and the link refuse the same mistakes.
set -u
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top/src" || exit 2
failures=0

basics='console/(capitals|clock|cp437|file_condition|file_helpers|file_layer|file_stamp|open_beneath|quoted_word|random|safe_replace|reply_words|shipped_files|text_space|text_trim|using_template)\.h'
terminal='console/(terminal_backend|terminal_session|key_decoder)\.h'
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
for file in console/{capitals,clock,cp437,file_condition,file_helpers,file_layer,random,reply_words,shipped_files,text_space,text_trim,using_template}.{h,cpp}; do
  check "$basics" "the basics include only the basics" "$file"
done
for file in console/*.{h,cpp}; do
  [[ $file =~ ^$basics$ || $file =~ ^${basics%\\.h}\\.cpp$ ]] && continue
  case $file in
    console/terminal_*|console/key_decoder*) check "console/[a-z_0-9]+\.h" "the terminal sees only the console" "$file" ;;
    *) check "console/[a-z_0-9]+\.h" "the console sees only the console" "$file" ;;
  esac
  for header in $(includes "$file"); do
    if [[ $header =~ ^$terminal$ ]] && ! [[ $file =~ ^console/(terminal_|key_decoder) ]]; then
      echo "$file includes $header: only the terminal back end sees the terminal"
      failures=$((failures + 1))
    fi
  done
done
check "handover/[a-z_0-9/]+\.h" "the hand-over stands alone" handover/**/*.{h,cpp}
check "$basics|questions/[a-z_0-9/]+\.h" "question files see only the basics" questions/**/*.{h,cpp}
check "$basics|questions/[a-z_0-9/]+\.h|exchange/[a-z_0-9/]+\.h" \
  "the exchange of question banks sees only question files and the basics" exchange/**/*.{h,cpp}
for file in program/*.{h,cpp}; do
  case $file in
    program/run_on_terminal.*) check "(console|handover|program)/[a-z_0-9]+\.h" "the terminal frame sees the console and the hand-over" "$file" ;;
    *) check "console/[a-z_0-9]+\.h|handover/[a-z_0-9]+\.h|program/[a-z_0-9]+\.h" "the program frame sees the console and the hand-over" "$file" ;;
  esac
  for header in $(includes "$file"); do
    if [[ $header =~ ^$terminal$ ]] && ! [[ $file =~ ^program/run_on_terminal ]]; then
      echo "$file includes $header: only the terminal frame sees the terminal"
      failures=$((failures + 1))
    fi
  done
done
check "(console|handover|program|questions|review)/[a-z_0-9/]+\.h" "the review program sees the layers below it" review/**/*.{h,cpp}
check "(console|handover|program|questions|writer)/[a-z_0-9/]+\.h" "the write program sees the layers below it" writer/**/*.{h,cpp}
check "(console|handover|program|questions|exchange|launcher)/[a-z_0-9/]+\.h" "the launcher sees the layers below it" \
  $(ls launcher/**/*.{h,cpp} | grep -v '^launcher/main\.cpp$')
# The launcher's main file also runs the review program in its own process.
check "(console|handover|program|questions|exchange|launcher)/[a-z_0-9/]+\.h|review/(review_program|shell/program_start)\.h" \
  "the launcher's main file sees the layers below it and the review program's entry" launcher/main.cpp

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
forbid "$engine/(question_loop|scoring|question_pool|end_screen)\.h" \
  "a judge returns its verdict, it never applies one" \
  $engine/{answering_styles,key_terms}.{h,cpp}
forbid "$engine/(question_loop|question_pool)\.h|$judges" \
  "the scoring is applied by the question loop, it never calls back" $engine/scoring.{h,cpp}
forbid "$engine/question_loop\.h|$judges" \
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
for file in review/**/*.{h,cpp} writer/**/*.{h,cpp} launcher/**/*.{h,cpp} questions/**/*.{h,cpp} exchange/**/*.{h,cpp}; do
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
