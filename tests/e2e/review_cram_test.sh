#!/usr/bin/env bash
# A CRAM review of the small sample file BASICS.QST, answered as a learner
# would: the first question right by key terms at the REPORT prompt, one by
# falsifying every wrong option, one with a wrong educated guess, and all
# the others by key terms until every question is mastered. The questions
# come in a random order, so each is answered by what its stem asks.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/basics_answers.sh"
e2e_setup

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

e2e_start kv --name "Ann Lee" --site "Hill School" review
e2e_wait_for "Skip instructions" || e2e_finish
e2e_keys Enter
e2e_wait_for "BASICS.QST" || e2e_finish
e2e_reply 1
e2e_wait_for "Enter 1, 1d, 2, 2d, or 3?" || e2e_finish
e2e_reply 1
e2e_wait_for "CRAM:  sequential, error-repeating review" || e2e_finish
e2e_keys Enter

phase=keyterms   # then falsify, then guess, then the rest
questions=0
answers=0
while :; do
  case $(next_prompt) in
    question) ;;
    done) break ;;
    *) echo "FAIL: no question and no end of the review"; e2e_screen; E2E_FAILURES=$((E2E_FAILURES + 1)); e2e_finish ;;
  esac
  ((questions++ < 40)) || { echo "FAIL: the review does not end"; E2E_FAILURES=$((E2E_FAILURES + 1)); e2e_finish; }
  stem=$(e2e_row 7)
  right=$(right_option_for "$stem")

  if [[ $phase == falsify && -n $right ]]; then
    e2e_reply ""  # open the options
    e2e_wait_for "EDIT: Copy at least 5 characters" || e2e_finish
    e2e_expect_at 7 18 "VISUALIZED"
    e2e_expect_at 4 34 " Scholar"
    e2e_reply ""  # down to falsifying
    e2e_wait_for "FALSIFIY: Select one" || e2e_finish
    e2e_expect_at 4 34 "Scientist"
    letters=$(wrong_letters "$right")
    e2e_expect "wrong options to falsify" test -n "$letters"
    for letter in $letters; do
      e2e_reply "$letter"
      sleep 0.3
    done
    e2e_wait_for "RIGHT!!" || e2e_finish
    e2e_expect_at 23 32 "RIGHT!!"
    answers=$((answers + 1))
    e2e_expect_at 3 65 "  0:$answers"
    phase=guess
    e2e_reply ""
    continue
  fi

  if [[ $phase == guess && -n $right ]]; then
    e2e_reply ""
    e2e_wait_for "EDIT:" || e2e_finish
    e2e_reply ""
    e2e_wait_for "FALSIFIY:" || e2e_finish
    e2e_reply ""  # no falsifying: the educated guess
    e2e_wait_for "EDUCATED GUESS:" || e2e_finish
    e2e_expect_at 4 34 "  Pupil"
    letter=$(wrong_letters "$right" | head -1)
    e2e_reply "$letter"
    e2e_wait_for "You are WRONG!" || e2e_finish
    e2e_expect_at 23 32 "You are WRONG!"
    e2e_expect_at 21 1 "  Press <ENTER> key to continue, enter BYE to stop, or an *?"
    answers=$((answers + 1))
    e2e_expect_at 3 65 "  0:$answers"
    phase=rest
    e2e_reply ""
    continue
  fi

  # Key terms at the REPORT prompt.
  if [[ $phase == keyterms ]]; then
    e2e_expect_at 1 1 "     Remaining                   CRAMMING                       Mastery"
    e2e_expect_at 3 8 " 7 "
    e2e_expect_at 4 34 " Student"
    e2e_expect_at 7 1 "   1. "
    e2e_expect_at 3 65 "  0:0"
  fi
  e2e_reply "$(key_terms_for "$stem")"
  e2e_wait_for "  Press <ENTER> key to continue?" || e2e_finish
  e2e_expect_at 23 32 "RIGHT!!"
  answers=$((answers + 1))
  e2e_expect_at 3 65 "  0:$answers"
  [[ $phase == keyterms ]] && phase=falsify
  e2e_reply ""
done

# Eight questions mastered: one wrong answer brought its question back.
e2e_expect "every question was asked, one twice" test "$answers" -eq 9
e2e_expect "the guess came" test "$phase" = rest
e2e_reply "Ann"
e2e_wait_for "Is the above correct" || e2e_finish
e2e_reply ""
e2e_wait_for "End Menu" || e2e_finish
e2e_expect_at 7 37 "End Menu"
e2e_expect "the record of the review" grep -q "BASICS" "$E2E_DIR/demo/OLDREPRT.REC"
e2e_reply BYE
e2e_wait_for "[exited]" || e2e_finish
e2e_finish
