#!/usr/bin/env bash
# The Debian package: cpack builds it, lintian finds nothing to warn of,
# it holds the programs (stripped), the data, the compressed manual pages,
# the copyright file and the changelog, depends on the terminfo runtime
# and on the PDF libraries that kv loads when it prints,
# and its programs, unpacked anywhere with dpkg -x, start and find their
# data.
#   KV_BUILD_DIR  the build to package (set by ctest)
source "$(dirname "$0")/../e2e/lib.sh"

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kv-package.XXXXXX")
E2E_SESSIONS=0
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
trap e2e_teardown EXIT

cpack -G DEB --config "$KV_BUILD_DIR/CPackConfig.cmake" -B "$E2E_DIR/package" >"$E2E_DIR/cpack.log" 2>&1 ||
  { cat "$E2E_DIR/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb=$(ls "$E2E_DIR"/package/*.deb 2>/dev/null | head -1)
[[ -f $deb ]] || { echo "FAIL: no .deb in $E2E_DIR/package"; exit 1; }

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/kv ./usr/bin/kvvr ./usr/bin/kvtw ./usr/share/kv/KVPGRAPH.MNU \
  ./usr/share/kv/KVTGRAPH.MNU ./usr/share/kv/KVTW.MNU ./usr/share/kv/QUESTFIL.MNU \
  ./usr/share/kv/quests/BASICS.QST ./usr/share/man/man1/kv.1.gz ./usr/share/man/man1/kvvr.1.gz \
  ./usr/share/man/man1/kvtw.1.gz ./usr/share/man/man5/kv-files.5.gz ./usr/share/doc/kv/copyright \
  ./usr/share/doc/kv/changelog.Debian.gz ./usr/share/bash-completion/completions/kv; do
  e2e_expect "the package holds $file" grep -qxF "$file" <<<"$listing"
done

# lintian at its default level: no error, no warning. Root gets a note
# that lintian would rather not run as root; that is not about the package.
if command -v lintian >/dev/null; then
  findings=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges is not recommended!$')
  e2e_expect "lintian finds nothing: $findings" test -z "$findings"
else
  echo "SKIP: lintian is not installed, the package was not checked with it"
fi
e2e_expect "the Maintainer is a real address" \
  grep -qE '^Maintainer: .+ <[^@ ]+@[^@ ]+\.[a-z]+>$' <(dpkg-deb -f "$deb")
e2e_expect "the copyright file is machine-readable" \
  grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/kv/copyright)
e2e_expect "the package depends on the terminfo runtime" \
  grep -qE '^ Depends:.*libtinfo6' <(dpkg-deb -I "$deb")
e2e_expect "the package depends on the deck libraries kv loads" \
  grep -qE '^ Depends:.*libzip4.*libsqlite3-0.*libzstd1' <(dpkg-deb -I "$deb")
if grep -q '^KV_PDF:BOOL=ON' "$KV_BUILD_DIR/CMakeCache.txt"; then
  e2e_expect "the package depends on the PDF libraries kv loads" \
    grep -qE '^ Depends:.*libpangocairo-1\.0-0' <(dpkg-deb -I "$deb")
fi

dpkg -x "$deb" "$E2E_DIR/root" || { echo "FAIL: dpkg -x"; exit 1; }
KV_BIN_DIR="$E2E_DIR/root/usr/bin"
for program in kv kvvr kvtw; do
  e2e_expect "$program is stripped" bash -c "! readelf -S '$KV_BIN_DIR/$program' | grep -q '\.symtab\|\.debug_'"
done
e2e_expect "kv --version runs" test "$("$KV_BIN_DIR/kv" --version)" = "$("$KV_BUILD_DIR/bin/kv" --version)"
(cd "$E2E_DIR" && "$KV_BIN_DIR/kv" init demo >/dev/null)
e2e_expect "kv init works from the package" test -f "$E2E_DIR/demo/quests/BASICS.QST"

e2e_start kv --name A --site B review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "QUESTION FILE MENU" || e2e_finish
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

e2e_start kv --name A --site B write
e2e_wait_for "Enter 1, 2, 3, 4, 5, 6, 7 or BYE" || e2e_finish
tmux -S "$E2E_SOCKET" kill-server 2>/dev/null

e2e_finish
