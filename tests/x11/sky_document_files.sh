# The sky document demo's File menu as a new user tries it: a changed
# untitled sky saved through Save As (the dialog titled "Save Sky View As:")
# takes the file's name in its title and the Window menu; moved and saved
# again; Save a Copy As writes another file and keeps the title and the
# changed state; Revert asks and reads the file back; closing a changed
# document asks, Cancel keeps it open and Don't Save closes it, which ends
# the program with its last document. Started again on the file, the window
# opens where it was saved; Open opens the copy and New makes an untitled
# sky.
source "$(dirname "${BASH_SOURCE[0]}")/sky_document_helpers.sh"

first=$X11_WORK/first.ovf
copy=$X11_WORK/copy.ovf

demo_start
win=$(x11_window "Orvanta - untitled")
x11_wait 5 "the sky window to be active" x11_is_active "$win"

# Orientation keys change the sky (equatorial, then ecliptic, ...).
x11_keys o
x11_wait_output demo '^window "Orvanta - untitled": .*modified 1' 10
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$first"
x11_keys Return
x11_wait_output demo '^window "first.ovf": .*modified 0' 10
x11_output_has demo '^window menu: add "first.ovf"' || x11_fail "the Window menu did not follow the new title"
[ -s "$first" ] || x11_fail "Save As wrote no file"

# Moved and resized by the window manager, changed and saved in place.
xdotool windowsize "$win" 800 560 windowmove "$win" 140 110
x11_wait 5 "the window moved" eval '[ "$(x11_origin "$win")" = "140 110" ]'
x11_wait_output demo '^window "first.ovf": .*content 140 1[0-9][0-9] 800 ' 10
x11_keys o
x11_wait_output demo '^window "first.ovf": .*content 140 1[0-9][0-9] 800 .*modified 1' 10
x11_keys ctrl+s
x11_wait_output demo '^window "first.ovf": .*content 140 1[0-9][0-9] 800 .*modified 0' 10
saved=$(window_line "first.ovf")
saved_orientation=$(item "$(sky_line "first.ovf")" orientation)
x11_screenshot saved.png

# Save a Copy As (File, then its underlined y) keeps the title and the
# changed state.
x11_keys o
x11_wait_output demo '^window "first.ovf": .*content 140 1[0-9][0-9] 800 .*modified 1' 10
x11_keys alt+f y
x11_dialog "Save.*" >/dev/null
x11_keys ctrl+a
x11_text "$copy"
x11_keys Return
x11_wait 10 "the copy to be written" test -s "$copy"
x11_screenshot copy-saved.png
window_has "first.ovf" "modified 1" || x11_fail "Save a Copy As cleared the changed state: $(window_line first.ovf)"

# Revert asks, then reads the saved file back.
x11_keys alt+f r
question=$(x11_dialog "Orvanta")
x11_screenshot revert-question.png
x11_keys Return
x11_wait_output demo '^window "first.ovf": .*modified 0' 10
[ "$(item "$(sky_line "first.ovf")" orientation)" = "$saved_orientation" ] ||
  x11_fail "Revert did not bring back the saved orientation: $(sky_line first.ovf)"

# Closing a changed document asks; Cancel keeps it, Don't Save closes it and
# with it the program.
x11_keys o
x11_wait_output demo '^window "first.ovf": .*modified 1' 10
x11_keys ctrl+w
question=$(x11_dialog "Orvanta")
x11_screenshot close-question.png
x11_keys Escape
x11_wait 5 "the question to close" x11_no_window "Orvanta"
x11_is_viewable "$win" || x11_fail "Cancel closed the window"
x11_keys ctrl+w
question=$(x11_dialog "Orvanta")
x11_click "$question" 55 96
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"

# Started on the saved file, the window opens where it was saved.
demo_start "$first"
win=$(x11_window "first.ovf")
x11_wait_output demo "^window \"first.ovf\": kind Sky_, content $(item "$saved" content)," 10
x11_screenshot reopened.png

x11_keys ctrl+o
x11_dialog "Open.*" >/dev/null
x11_keys ctrl+a
x11_text "$copy"
x11_keys Return
x11_window "copy.ovf" >/dev/null
x11_wait_output demo '^window "copy.ovf": kind Sky_' 10
x11_keys ctrl+n
x11_window "Orvanta - untitled" >/dev/null
x11_wait_output demo '^documents: 3' 10
x11_screenshot three-documents.png
x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"
