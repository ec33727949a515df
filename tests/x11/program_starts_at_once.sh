# Two starts at the same moment, ten times: exactly one runs, and the other
# finds it and ends with 0 saying so. Every other round the runner is killed,
# so that the next pair finds the socket file it left behind; the rounds
# between end it with SIGTERM.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

cd "$X11_WORK"
for round in 1 2 3 4 5 6 7 8 9 10; do
  x11_launch "first$round" orvanta
  x11_launch "second$round" orvanta
  x11_wait 120 "one start of round $round to end" eval \
    "x11_ended first$round || x11_ended second$round"
  if x11_ended "first$round"; then
    loser=first$round runner=second$round
  else
    loser=second$round runner=first$round
  fi
  x11_wait_exit "$loser" 5
  [ "$X11_STATUS" -eq 0 ] || x11_fail "round $round: $loser ended with status $X11_STATUS"
  x11_output_has "$loser" "^Orvanta is already running\.$" ||
    x11_fail "round $round: $loser did not find the running program"
  program_answer_home_question
  x11_window "Orvanta - untitled" 90 >/dev/null
  x11_running "$runner" || x11_fail "round $round: both starts ended"
  if [ $((round % 2)) -eq 1 ]; then
    kill -KILL "${X11_PID_OF[$runner]}"
  else
    kill -TERM "${X11_PID_OF[$runner]}"
  fi
  x11_wait_exit "$runner" 30
  x11_wait 10 "the window of round $round to go" x11_no_window "Orvanta - untitled"
done
