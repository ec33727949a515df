# A document that cannot be opened shows its one note in the running
# program, whether chosen through File > Open or handed over by a second
# start: once the note is dismissed the program goes on (a menu opens and
# closes) and nothing reached its event guard, which would have printed its
# line and shown a second alert. SIGTERM while the note is up ends the
# program.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

broken=$X11_WORK/broken.ovf
printf 'not a sky document' >"$broken"

# one_note_then_going_on: dismisses the refusal's note, then checks that
# the program answers a menu and printed no failure of its event loop.
one_note_then_going_on() {
  local note
  note=$(x11_dialog "Orvanta")
  x11_screenshot "$1-note.png"
  x11_keys Return
  x11_wait 5 "the note to close" eval '! x11_is_viewable "$note"'
  menu_command w
  x11_wait 5 "the Window menu after the note" popup_shown 600 60 2000
  x11_keys Escape
  x11_wait 5 "the Window menu to close" eval '! popup_shown 600 60 2000'
  ! x11_output_has orvanta "while handling" || x11_fail "$1: the refusal reached the event guard"
  x11_no_window "Orvanta" || x11_fail "$1: a second alert is up"
}

program_start orvanta

x11_keys ctrl+o
x11_window 'Open' >/dev/null
x11_keys ctrl+a
x11_text "$broken"
x11_keys Return
x11_wait 5 "the Open dialog closed" x11_no_window 'Open'
one_note_then_going_on "File Open"

x11_launch second orvanta "$broken"
x11_wait_exit second 60
[ "$X11_STATUS" -eq 0 ] || x11_fail "the second start ended with status $X11_STATUS"
one_note_then_going_on "hand-over"

# SIGTERM while the note is up dismisses it and ends the program.
x11_launch third orvanta "$broken"
x11_wait_exit third 60
x11_dialog "Orvanta" >/dev/null
kill -TERM "${X11_PID_OF[orvanta]}"
x11_wait_exit orvanta 10
[ "$X11_STATUS" -eq 0 ] || x11_fail "SIGTERM under the note ended the program with status $X11_STATUS"
