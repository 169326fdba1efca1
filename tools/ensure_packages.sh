#!/usr/bin/env bash
# Makes sure the Debian packages that build and test the system are
# installed: as root it installs the missing ones, as another user it
# prints the one apt-get line to run and fails. Used by run.sh and test.sh.
set -euo pipefail

# clang and libclang-rt-dev (which holds libFuzzer) build the fuzz harnesses;
# groff-base checks the manual pages; openssh-server and openssh-client
# carry the end-to-end test of learners' logins over SSH, which starts an
# sshd of its own and never uses the machine's.
packages=(g++ cmake ninja-build libncurses-dev libgtest-dev libbenchmark-dev tmux clang libclang-rt-dev
  groff-base openssh-server openssh-client)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get update -qq && apt-get install -y -qq "${missing[@]}"
  else
    echo "Some packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
