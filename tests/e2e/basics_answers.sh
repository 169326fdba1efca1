# How a learner answers the questions of the sample file BASICS.QST, for
# the end-to-end runs that review it. Sourced after lib.sh.

# The key terms that answer a question of BASICS.QST at the REPORT prompt.
key_terms_for() {
  case "$1" in
    *"largest in our solar system"*) echo "Jupiter" ;;
    *"ocean is the largest"*) echo "Pacific" ;;
    *"green plants take in"*) echo "carbon dioxide" ;;
    *"Sound travels faster"*) echo "false" ;;
    *"hexagon"*) echo "six" ;;
    *" doubled?"*)
      local x
      x=$(sed -E 's/.*What is +(-?[0-9]+) doubled\?.*/\1/' <<<"$1")
      echo $((2 * x))
      ;;
    *"legs does an insect"*) echo "6" ;;
    *"liquid at room temperature"*) echo "mercury" ;;
    *) echo "unknown question" ;;
  esac
}

# The right option of the questions that can be falsified option by option.
right_option_for() {
  case "$1" in
    *"largest in our solar system"*) echo "Jupiter" ;;
    *"ocean is the largest"*) echo "the Pacific Ocean" ;;
    *"legs does an insect"*) echo "6" ;;
    *) echo "" ;;
  esac
}

# The letters of the options on the screen whose text is not $1.
wrong_letters() {
  e2e_screen | sed -n '8,19p' | sed -nE 's/^      ([A-E])\) (.*)$/\1 \2/p' |
    while read -r letter text; do [[ "$text" != "$1" ]] && echo "$letter"; done
}
