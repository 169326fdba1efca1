#!/usr/bin/env bash
# Makes sure the Debian packages are installed that build and run the
# system (`ensure_packages.sh run`, what run.sh needs) or that also test it
# (`ensure_packages.sh test`, what test.sh needs): as root it installs the
# missing ones, as another user it prints the one apt-get line to run and
# fails. `ensure_packages.sh --list run|test` prints the packages missing.
set -euo pipefail

list_only=0
if [[ ${1:-} == --list ]]; then
  list_only=1
  shift
fi
purpose=${1:-}

# Building and running: the compiler, CMake, Ninja and the ncursesw headers;
# utf8proc (character widths, normalisation and case folding); cairo and
# pango with the monospaced font kv print sets its PDF pages in; libzip,
# SQLite and zstd, which read the deck packages of flash-card programs.
packages=(g++ cmake ninja-build libncurses-dev libutf8proc-dev pkgconf libcairo2-dev libpango1.0-dev
  fonts-dejavu-core libzip-dev libsqlite3-dev libzstd-dev)
case $purpose in
  run) ;;
  test)
    # GoogleTest and Google Benchmark; tmux carries the end-to-end tests;
    # clang and libclang-rt-dev (which holds libFuzzer) build the fuzz
    # harnesses; groff-base and mandoc check the manual pages; dpkg-dev
    # finds the package's library dependencies, lintian checks the package;
    # openssh-server and openssh-client carry the end-to-end test of
    # learners' logins over SSH, which starts an sshd of its own and never
    # uses the machine's (installing openssh-server starts one, though).
    # poppler-utils reads kv print's PDF back (pdftotext, pdfinfo, pdftoppm),
    # fonts-wqy-microhei gives it CJK text to show, and cups-daemon with
    # cups-client carry the print queue test, which starts a cupsd of its
    # own and never uses the machine's.
    packages+=(libgtest-dev libbenchmark-dev tmux clang libclang-rt-dev groff-base mandoc dpkg-dev lintian
      openssh-server openssh-client poppler-utils fonts-wqy-microhei cups-daemon cups-client)
    ;;
  *)
    echo "usage: ensure_packages.sh [--list] run|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((list_only)); then
  ((${#missing[@]} == 0)) || printf '%s\n' "${missing[@]}"
  exit 0
fi
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
