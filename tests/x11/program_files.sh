# The program's File menu as a new user tries it: a changed untitled sky
# saved through Save As (the dialog titled "Save Sky View As:") takes the
# file's name in its title; moved, changed and saved again in place; Save a
# Copy As writes another file and keeps the title; Revert asks and reads the
# file back; closing a changed document asks, Cancel keeps it open and Don't
# Save closes it, which ends the program with its last document. Started
# again on the file, the window opens where it was saved; a second start on
# the copy hands it to the running program, which opens it, and ends with 0;
# New makes an untitled sky beside them. The change each time is the local
# gaze turned down by a click on the vertical scroll bar.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

first=$X11_WORK/first.ovf
copy=$X11_WORK/copy.ovf

program_start orvanta
win=$PROGRAM_WINDOW

scroll_down "$win"
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$first"
x11_keys Return
x11_window "first.ovf" >/dev/null
x11_wait 5 "the saved file" test -s "$first"

# Moved and resized by the window manager, changed and saved in place.
xdotool windowsize "$win" 800 560 windowmove "$win" 140 110
x11_wait 5 "the window moved" eval '[ "$(x11_origin "$win")" = "140 110" ]'
saved_sum=$(md5sum <"$first")
scroll_down "$win"
x11_keys ctrl+s
x11_wait 10 "Save to write the file again" eval '[ "$(md5sum <"$first")" != "$saved_sum" ]'
x11_screenshot saved.png

# Save a Copy As (File, then its underlined y) keeps the title.
scroll_down "$win"
menu_command f y
x11_dialog "Save.*" >/dev/null
x11_keys ctrl+a
x11_text "$copy"
x11_keys Return
x11_wait 10 "the copy to be written" test -s "$copy"
x11_window "first.ovf" >/dev/null
x11_screenshot copy-saved.png

# Revert asks, then reads the saved file back: closing asks nothing more.
menu_command f r
question=$(x11_dialog "Orvanta")
x11_screenshot revert-question.png
x11_keys Return
x11_wait 5 "the question to close" x11_no_window "Orvanta"

# Closing a changed document asks; Cancel keeps it, Don't Save closes it and
# with it the program.
scroll_down "$win"
close_document
question=$(x11_dialog "Orvanta")
x11_screenshot close-question.png
x11_keys Escape
x11_wait 5 "the question to close" x11_no_window "Orvanta"
x11_is_viewable "$win" || x11_fail "Cancel closed the window"
close_document
question=$(x11_dialog "Orvanta")
x11_click "$question" 55 96
x11_wait_exit orvanta 30
[ "$X11_STATUS" -eq 0 ] || x11_fail "the program ended with status $X11_STATUS"

# Started on the saved file, the window opens where it was saved.
TITLE_OF_FIRST="first.ovf" program_start reopened "$first"
win=$PROGRAM_WINDOW
x11_wait 5 "the window at its saved place" eval '[ "$(x11_origin "$win")" = "140 110" ]'
x11_screenshot reopened.png

# A second start on the copy hands it over and ends; the running program
# opens it.
x11_launch handover orvanta "$copy"
x11_wait_exit handover 60
[ "$X11_STATUS" -eq 0 ] || x11_fail "the start on the copy ended with status $X11_STATUS"
x11_window "copy.ovf" 20 >/dev/null
x11_keys ctrl+n
x11_window "Orvanta - untitled" >/dev/null
x11_screenshot three-documents.png
program_quit reopened
