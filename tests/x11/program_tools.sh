# The sky window's tools in the program as a new user tries them: a tool tip
# shows over a toolbar button; the toolbar's context menu adds a button at
# its end and removes it again; Window > Scroll Bars hides the bars and the
# status panes and shows them again; with the time stopped (Chart View on
# and off again stops it), a click on the vertical bar's arrow turns the
# gaze and one Undo turns it back; File > Print to a PDF file gives one
# page; and a second start with "-p FILE" hands the file over, and the
# running program opens it and shows the print dialog.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start orvanta
win=$PROGRAM_WINDOW
xdotool windowsize "$win" 900 640 windowmove "$win" 100 80
x11_wait 5 "the window moved" eval '[ "$(x11_origin "$win")" = "100 80" ]'
x11_wait 5 "the window resized" eval '[ "$(x11_size "$win")" = "900 $(x11_size "$win" | cut -d" " -f2)" ]'
read -r width height <<<"$(x11_size "$win")"
read -r left top <<<"$(x11_origin "$win")"

# The toolbar lies below the menu bar: the first bar of the client area that
# is not the menu bar's colour is found by the tool tip's place, the eighth
# button (the Time button) 150 pixels in.
toolbar_y=""
for y in 30 35 40 45 50; do
  xdotool mousemove 0 0 mousemove --sync $((left + 150)) $((top + y))
  if x11_wait_quietly 2 popup_shown 300 10 40; then
    toolbar_y=$y
    break
  fi
done
[ -n "$toolbar_y" ] || x11_fail "no tool tip over the toolbar"
x11_screenshot tool-tip.png
xdotool mousemove --sync $((left + width / 2)) $((top + height / 2))

# The toolbar's menu: its first entry ("Cut", not on the bar) adds the
# button at the end; chosen again, it removes it. The bar's end shows it.
toolbar_end() {
  region_checksum "$win" $((width - 200)) $((toolbar_y - 12)) 200 24
}
toolbar_menu_first_entry() {
  xdotool mousemove 0 0 mousemove --sync $((left + width - 30)) $((top + toolbar_y)) click 3
  x11_wait 5 "the toolbar's menu" popup_shown 400 300 2000
  x11_keys Down Return
}
bar=$(toolbar_end)
toolbar_menu_first_entry
x11_wait 10 "a button added at the bar's end" eval '[ "$(toolbar_end)" != "$bar" ]'
x11_screenshot toolbar-added.png
toolbar_menu_first_entry
x11_wait 10 "the added button removed" eval '[ "$(toolbar_end)" = "$bar" ]'

# The location pane at the status strip's left shows its place name;
# without the bars the sky reaches down there.
location_pane() {
  region_checksum "$win" 4 $((height - 14)) 90 12
}
pane=$(location_pane)
scroll_bars
x11_wait 10 "the bars and panes to hide" eval '[ "$(location_pane)" != "$pane" ]'
x11_screenshot bars-hidden.png
scroll_bars
x11_wait 10 "the bars and panes back" eval '[ "$(location_pane)" = "$pane" ]'

# Chart View on, then off: the time stops, so the sky stays as drawn.
chart_view
chart_view
# The sky's lower half, where the horizon lies by day and by night.
sky_checksum() {
  region_checksum "$win" 0 $((height / 2)) $((width - 20)) $((height / 2 - 40))
}
x11_wait 10 "the sky to stay still" sky_stays_still
before=$(sky_checksum)
x11_click "$win" $((width - 7)) $((height - 16 - 6))
x11_wait 10 "the down arrow to turn the gaze" eval '[ "$(sky_checksum)" != "$before" ]'
x11_screenshot scrolled.png
x11_keys ctrl+z
x11_wait 10 "Undo to turn the gaze back" eval '[ "$(sky_checksum)" = "$before" ]'

# Printing to a PDF file: the print dialog's output file, then Print.
pdf=$X11_WORK/sky.pdf
x11_keys ctrl+p
x11_dialog "Print" >/dev/null
x11_screenshot print-dialog.png
x11_keys alt+f ctrl+a
x11_text "$pdf"
x11_keys Return
x11_wait 60 "the PDF to be written" test -s "$pdf"
x11_wait 10 "the PDF to be complete" grep -a -q '%%EOF' "$pdf"
pages=$(grep -a -c -E '/Type */Page([^s]|$)' "$pdf" || true)
[ "$pages" -eq 1 ] || x11_fail "the PDF has $pages pages"

# "-p FILE" from a second start: the running program opens the file and
# shows the print dialog over it; Cancel leaves the document open. (A
# second window keeps the program running while the saved one is closed.)
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$X11_WORK/printed.ovf"
x11_keys Return
printed=$(x11_window "printed.ovf")
x11_keys ctrl+n
x11_window "Orvanta - untitled" >/dev/null
xdotool windowactivate --sync "$printed"
close_document
x11_wait 10 "the saved window to close" x11_no_window "printed.ovf"
x11_launch print orvanta -p "$X11_WORK/printed.ovf"
x11_wait_exit print 60
[ "$X11_STATUS" -eq 0 ] || x11_fail "the print start ended with status $X11_STATUS"
x11_window "printed.ovf" 20 >/dev/null
x11_dialog "Print" >/dev/null
x11_screenshot print-handed-over.png
x11_keys Escape
x11_wait 5 "the print dialog to close" x11_no_window "Print"
program_quit orvanta
