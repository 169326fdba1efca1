#!/usr/bin/env bash
# Golden screens of a whole CRAM review of the sample file BASICS.QST with
# the random numbers fixed by KV_RANDOM_SEED: every screen the learner
# answers at is compared row for row with its capture under
# golden/review_cram_basics/. The first question is guessed wrong (down
# the whole ladder of answering styles), so it comes back; every other
# question is answered by key terms. A second run with another seed must
# not match: its first options screen differs from the golden one (a new
# pair of seeds must keep that so).
#
# After a wanted change of these screens, regenerate the captures with
#   KV_UPDATE_GOLDEN=1 ctest -R e2e.review_golden_test   (in build-check/)
# and look at the diff of tests/e2e/golden/ before committing it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/basics_answers.sh"
e2e_setup

seed=1
other_seed=2
golden=review_cram_basics

# Waits for the next REPORT prompt or the end of the review.
next_prompt() {
  local i
  for ((i = 0; i < 200; i++)); do
    if e2e_screen | grep -q "^REPORT:"; then echo question; return; fi
    if e2e_screen | grep -q "Report Label"; then echo done; return; fi
    sleep 0.05
  done
  echo timeout
}

# start_cram SEED: the review program up to the first question of a CRAM
# review of BASICS.QST; with "golden", each screen on the way is compared.
start_cram() {
  local compare=${2:-}
  e2e_start env KV_RANDOM_SEED="$1" kv --name "Ann Lee" --site "Hill School" review
  e2e_wait_for "Skip instructions" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/01-title"
  e2e_keys Enter
  e2e_wait_for "Enter File Number" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/02-question-file-menu"
  e2e_reply 1
  e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/03-answering-options"
  e2e_reply 1
  e2e_wait_for "Press the <ENTER> key to continue?" || e2e_finish
  [[ $compare == golden ]] && e2e_expect_golden "$golden/04-cram"
  e2e_keys Enter
}

start_cram "$seed" golden
answers=0
guessed=no
while :; do
  case $(next_prompt) in
    question) ;;
    done) break ;;
    *) echo "FAIL: no question and no end of the review"; e2e_screen; E2E_FAILURES=$((E2E_FAILURES + 1)); e2e_finish ;;
  esac
  ((answers < 20)) || { echo "FAIL: the review does not end"; E2E_FAILURES=$((E2E_FAILURES + 1)); e2e_finish; }
  answers=$((answers + 1))
  step=$(printf '%02d' "$answers")
  e2e_expect_golden "$golden/q$step-student"
  stem=$(e2e_row 7)
  right=$(right_option_for "$stem")

  if [[ $guessed == no && -n $right ]]; then
    e2e_reply ""  # open the options
    e2e_wait_for "EDIT: Copy at least 5 characters" || e2e_finish
    e2e_expect_golden "$golden/q$step-scholar"
    e2e_reply ""
    e2e_wait_for "FALSIFIY: Select one" || e2e_finish
    e2e_expect_golden "$golden/q$step-scientist"
    e2e_reply ""
    e2e_wait_for "EDUCATED GUESS:" || e2e_finish
    e2e_expect_golden "$golden/q$step-pupil"
    e2e_reply "$(wrong_letters "$right" | head -1)"
    e2e_wait_for "You are WRONG!" || e2e_finish
    guessed=yes
  else
    e2e_reply "$(key_terms_for "$stem")"
    e2e_wait_for "RIGHT!!" || e2e_finish
  fi
  e2e_wait_for "Press <ENTER> key to continue" || e2e_finish
  e2e_expect_golden "$golden/q$step-verdict"
  e2e_keys Enter
done

# Eight questions mastered, the one guessed wrong asked twice.
e2e_expect "the wrong guess came first" test "$guessed" = yes
e2e_expect "every question was asked, one twice" test "$answers" -eq 9
e2e_expect_golden "$golden/99-report-label"
e2e_reply "Ann"
e2e_wait_for "Is the above correct" || e2e_finish
e2e_reply ""
e2e_wait_for "End Menu" || e2e_finish
e2e_expect_golden "$golden/99-end-menu"
e2e_reply BYE
e2e_wait_for "[exited]" || e2e_finish

# Another seed draws the questions in another order: the comparison fails.
start_cram "$other_seed"
e2e_wait_for "REPORT:" || e2e_finish
e2e_reply ""
e2e_wait_for "EDIT: Copy at least 5 characters" || e2e_finish
e2e_expect "another seed changes the first options screen" e2e_differs_from_golden "$golden/q01-scholar"
e2e_finish
