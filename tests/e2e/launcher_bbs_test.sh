#!/usr/bin/env bash
# The launcher as a BBS login runs it: a hand-over block put into the
# environment does not undo "kv --mode BBS" (the mode, printer and write
# choices stay locked, the block's printer command never comes in), S saves
# nothing in BBS mode, and the options of a command line are never saved.
source "$(dirname "$0")/lib.sh"
e2e_setup
settings="$XDG_CONFIG_HOME/kv/settings"
row_is() { [[ "$(e2e_row "$1")" == "$2" ]]; }

# A local block with a printer command, against the operator's --mode BBS.
block='v1;line1=Eve;line2=Away;skip=;mode=LOCAL;file=;sound=Y;colors=7%2C0;printer=%7Ctouch%20pwned;return=menu'
e2e_start env "KV_HANDOVER=$block" kv --mode BBS
e2e_wait_for "Your choice" || e2e_finish
e2e_expect_at 6 1 "   1  Name      Eve"
e2e_expect "the mode stays BBS" row_is 8 "      Mode      BBS"
e2e_expect "the printer is the saved one" row_is 11 "      Printer   LPT1.PRN"
e2e_expect "no write choice in BBS mode" bash -c '! grep -q "write and edit" <<<"$1"' _ "$(e2e_screen)"
for choice in 3 6 W; do
  e2e_type "$choice"; e2e_keys Enter
  e2e_wait_for "Please choose one of the numbers or letters shown." || e2e_finish
  e2e_type "4"; e2e_keys Enter  # a choice that clears the notice
  e2e_wait_for "   4  Sound     N" || e2e_finish
  e2e_type "4"; e2e_keys Enter
  e2e_wait_for "   4  Sound     Y" || e2e_finish
done
e2e_expect "the mode is still BBS" row_is 8 "      Mode      BBS"
e2e_type "S"; e2e_keys Enter
e2e_wait_for "Settings are not saved in BBS mode." || e2e_finish
e2e_expect "nothing saved in BBS mode" test ! -e "$settings"
e2e_type "Q"; e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish
e2e_expect "the block's printer command never ran" test ! -e "$E2E_DIR/demo/pwned"

# Options given for one run stay out of the settings file; what is chosen
# in the menu goes in.
e2e_start kv --name "Given Name" --printer OUT.PRN
e2e_wait_for "Your choice" || e2e_finish
e2e_expect "the given printer is shown" row_is 11 "   6  Printer   OUT.PRN"
e2e_type "2"; e2e_keys Enter
e2e_wait_for "Site:" || e2e_finish
e2e_type "Hill School"; e2e_keys Enter
e2e_wait_for "   2  Site      Hill School" || e2e_finish
e2e_type "S"; e2e_keys Enter
e2e_wait_for "Settings saved." || e2e_finish
e2e_expect "the menu's site is saved" grep -qx "site=Hill%20School" "$settings"
e2e_expect "the given name is not saved" grep -qx "name=" "$settings"
e2e_expect "the given printer is not saved" grep -qx "printer=LPT1.PRN" "$settings"
e2e_type "Q"; e2e_keys Enter
e2e_wait_for "[exited]" || e2e_finish

e2e_finish
