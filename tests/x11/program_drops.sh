# Drags onto the program's sky windows: the time pane of a window whose time
# is stopped, dropped on a second window whose clock runs, gives it that
# time (its time pane then shows what the first one's does); one Undo takes
# it back, and its clock runs again. A saved ".ovf" dragged from a small
# drag source program (as from a file manager) is taken by the second
# window, which is then changed (closing it asks); a text file is refused
# and leaves the window unchanged (closing it asks nothing).
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start orvanta
# The first sky saved, for the document drop.
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$X11_WORK/dropped.ovf"
x11_keys Return
first=$(x11_window "dropped.ovf")
x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled")
xdotool windowsize "$first" 620 600 windowmove "$first" 0 30
xdotool windowsize "$second" 620 600 windowmove "$second" 650 30
x11_wait 5 "the windows in place" eval \
  '[ "$(x11_origin "$first") $(x11_origin "$second")" = "0 30 650 30" ]'
read -r _ height <<<"$(x11_size "$first")"

# The time pane, 150 pixels into the status strip at the window's bottom.
time_pane() {
  region_checksum "$1" 110 $((height - 14)) 120 12
}

# The first window's time stopped (Chart View on and off stops it).
xdotool windowactivate --sync "$first"
chart_view
chart_view
stopped=$(time_pane "$first")
x11_wait 5 "the second window's clock to show another time" eval '[ "$(time_pane "$second")" != "$stopped" ]'
read -r -a origin <<<"$(x11_origin "$first")"
drag_from $((origin[0] + 150)) $((origin[1] + height - 8)) "$second"
x11_wait 10 "the dropped time in the second window" eval '[ "$(time_pane "$second")" = "$stopped" ]'
x11_screenshot time-dropped.png
xdotool windowactivate --sync "$second"
x11_keys ctrl+z
x11_wait 10 "Undo to take the dropped time back" eval '[ "$(time_pane "$second")" != "$stopped" ]'

# drag_file FILE EXPECTED: drags FILE from the drag source onto the second
# window; the source reports EXPECTED ("copied" or "refused"). A copy is
# released once the window has accepted it.
drag_file() {
  local source_log=source-$(basename "$1")
  x11_launch "$source_log" file_drag_source "$1"
  local source
  source=$(x11_window "File Drag Source")
  read -r -a origin <<<"$(x11_origin "$source")"
  local ready=()
  [ "$2" = copied ] && ready=(x11_output_has "$source_log" "^drag accepted$")
  drag_from $((origin[0] + 100)) $((origin[1] + 50)) "$second" "${ready[@]}"
  x11_wait_output "$source_log" "^drag ended: $2" 10
  kill "${X11_PID_OF[$source_log]}"
  x11_wait_exit "$source_log" 10
  x11_wait 5 "the drag source's window to go" x11_no_window "File Drag Source"
}

# A third window, unchanged, is the target of the refused text file:
# closing it asks nothing.
printf 'not a sky\n' >"$X11_WORK/notes.txt"
x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled1")
xdotool windowmove "$second" 650 30
x11_wait 5 "the third window in place" eval '[ "$(x11_origin "$second")" = "650 30" ]'
drag_file "$X11_WORK/notes.txt" refused
xdotool windowactivate --sync "$second"
close_document
x11_wait 10 "the unchanged window to close without a question" x11_no_window "Orvanta - untitled1"

# The document dropped on the second window changes it: closing it asks.
second=$(x11_window "Orvanta - untitled")
drag_file "$X11_WORK/dropped.ovf" copied
x11_screenshot document-dropped.png
xdotool windowactivate --sync "$second"
close_document
x11_dialog "Orvanta" >/dev/null
x11_keys Escape
x11_wait 5 "the question to close" x11_no_window "Orvanta"
program_quit_without_saving orvanta
