#!/usr/bin/env bash
# The layers of the source tree, checked by reading the includes: each
# layer includes only itself and the layers below it, and only the terminal
# back end (and the programs' main files, tests and benchmarks) sees the
# terminal. The build links each layer only with the layers below it, so
# this check and the link refuse the same mistakes.
set -u
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top/src" || exit 2
failures=0

basics='console/(capitals|clock|cp437|file_condition|file_layer|random|reply_words|text_space|text_trim|using_template)\.h'
terminal='console/(terminal_backend|terminal_session|key_decoder)\.h'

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
for file in console/{capitals,clock,cp437,file_condition,file_layer,random,reply_words,text_space,text_trim,using_template}.{h,cpp}; do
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
check "(console|handover|questions|review)/[a-z_0-9/]+\.h" "the review program sees the layers below it" review/**/*.{h,cpp}
check "(console|handover|questions|writer)/[a-z_0-9/]+\.h" "the write program sees the layers below it" writer/**/*.{h,cpp}
check "(console|handover|launcher)/[a-z_0-9/]+\.h" "the launcher sees the layers below it" launcher/**/*.{h,cpp}

# Only the main files reach the terminal back end.
for file in review/**/*.{h,cpp} writer/**/*.{h,cpp} launcher/**/*.{h,cpp} questions/**/*.{h,cpp}; do
  [[ $file == */main.cpp ]] && continue
  for header in $(includes "$file"); do
    if [[ $header =~ ^$terminal$ ]]; then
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
