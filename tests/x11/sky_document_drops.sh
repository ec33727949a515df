# Drags between two sky windows of the demo and drops from outside: the time
# pane of the first window dropped on the second gives it that time (one
# Undo takes it back); the location pane dropped with Alt also gives the
# second window the first one's gaze (two Undo steps). A saved ".ovf" and an
# ".ovo" options file dragged from a small drag source program (as from a
# file manager) are taken (the document by the second window, the options by
# a new window of a second run), a text file is refused.
# Entering and dropping play their event sounds (printed by the demo).
source "$(dirname "${BASH_SOURCE[0]}")/sky_document_helpers.sh"

demo_start --no-save-warnings --no-palette
first=$(x11_window "Orvanta - untitled")
x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled1")
xdotool windowsize "$first" 620 600 windowmove "$first" 0 30
xdotool windowsize "$second" 620 600 windowmove "$second" 650 30
x11_wait_output demo '^window "Orvanta - untitled": .*content 0 [0-9]+ 620 ' 10
x11_wait_output demo '^window "Orvanta - untitled1": .*content 650 [0-9]+ 620 ' 10
start_day=$(item "$(sky_line "Orvanta - untitled1")" JD)

# pane_point TITLE X: the screen point X pixels right of the window's content
# left edge in the middle of its status strip.
pane_point() {
  local content
  read -r -a content <<<"$(item "$(window_line "$1")" content)"
  echo "$((content[0] + $2)) $((content[1] + content[3] - 8))"
}

# target_point: the middle of the target window's sky (the second window's
# unless target_title names another).
target_title="Orvanta - untitled1"
target_point() {
  local content
  read -r -a content <<<"$(item "$(window_line "$target_title")" content)"
  echo "$((content[0] + content[2] / 2)) $((content[1] + content[3] / 2))"
}

# drag_from X Y [alt]: presses at (X, Y), moves to the second window's sky
# (with Alt held once the drag runs) and releases there.
drag_from() {
  local target
  read -r -a target <<<"$(target_point)"
  xdotool mousemove --sync "$1" "$2" mousedown 1
  xdotool mousemove_relative --sync 12 -12
  [ "${3:-}" = alt ] && xdotool keydown alt
  xdotool mousemove --sync $(((${1} + target[0]) / 2)) $((target[1] - 20))
  xdotool mousemove --sync "${target[0]}" "${target[1]}"
  # A few moves over the target, each answered by its status, before the
  # release.
  local step
  for step in 5 10 15; do
    xdotool mousemove --sync $((target[0] + step)) $((target[1] + step))
  done
  xdotool mouseup 1
  [ "${3:-}" = alt ] && xdotool keyup alt
  return 0
}

sound_count() {
  grep -c "^sound $1\$" "$X11_WORK/demo.log" || true
}

second_day_is() {
  [ "$(item "$(sky_line "Orvanta - untitled1")" JD)" = "$1" ]
}

second_gaze_is() {
  [ "$(item "$(sky_line "Orvanta - untitled1")" gaze)" = "$1" ]
}

# The first window looks at Jupiter; its location pane dropped with Alt
# (the gaze goes over in the equator, the same at the same time).
xdotool windowactivate --sync "$first"
x11_keys j
x11_wait_output demo '^key j:' 60
gaze=$(item "$(sky_line "Orvanta - untitled")" gaze)
start_gaze=$(item "$(sky_line "Orvanta - untitled1")" gaze)
read -r -a from <<<"$(pane_point "Orvanta - untitled" 50)"
drag_from "${from[0]}" "${from[1]}" alt
x11_wait 10 "the first window's gaze in the second window" second_gaze_is "$gaze"
x11_screenshot location-dropped.png
xdotool windowactivate --sync "$second"
x11_keys ctrl+z
x11_wait 10 "the first Undo to take the gaze back" second_gaze_is "$start_gaze"
x11_keys ctrl+z

# The first window's clock runs in real time, then forwards, then stops.
xdotool windowactivate --sync "$first"
first_day_moved() {
  [ "$(item "$(sky_line "Orvanta - untitled")" JD)" != "$start_day" ]
}
x11_keys t t
x11_wait 10 "the first window's clock to run" first_day_moved
x11_keys t
x11_wait_output demo '^key t: .*time stopped' 10
day=$(item "$(sky_line "Orvanta - untitled")" JD)

drops=$(sound_count 9023)
read -r -a from <<<"$(pane_point "Orvanta - untitled" 150)"
drag_from "${from[0]}" "${from[1]}"
x11_wait 10 "the dropped time in the second window" second_day_is "$day"
x11_wait 5 "the drop sound" eval '[ "$(sound_count 9023)" -gt "$drops" ]'
x11_output_has demo '^sound 9021$' || x11_fail "entering the window played no sound"
x11_screenshot time-dropped.png
xdotool windowactivate --sync "$second"
x11_keys ctrl+z
x11_wait 10 "Undo to take the dropped time back" second_day_is "$start_day"

# The first sky saved, and its options (chart view on) written.
xdotool windowactivate --sync "$first"
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$X11_WORK/dropped.ovf"
x11_keys Return
x11_wait_output demo '^window "dropped.ovf":' 10
x11_keys c v
x11_wait_output demo '^options saved to ' 10
printf 'not a sky\n' >"$X11_WORK/notes.txt"

# drag_file FILE EXPECTED: drags FILE from the drag source onto the target
# window; the source reports EXPECTED ("copied" or "refused").
drag_file() {
  local source_log=source-$(basename "$1")
  x11_launch "$source_log" file_drag_source "$1"
  local source
  source=$(x11_window "File Drag Source")
  read -r -a origin <<<"$(x11_origin "$source")"
  drag_from $((origin[0] + 100)) $((origin[1] + 50))
  x11_wait_output "$source_log" "^drag ended: $2" 10
  kill "${X11_PID_OF[$source_log]}"
  x11_wait_exit "$source_log" 10
  x11_wait 5 "the drag source's window to go" x11_no_window "File Drag Source"
}

drag_file "$X11_WORK/dropped.ovf" copied
x11_wait 10 "the dropped document's time in the second window" second_day_is "$day"
x11_wait_output demo '^window "Orvanta - untitled1": .*modified 1' 5
x11_screenshot document-dropped.png
before=$(sky_line "Orvanta - untitled1")
drag_file "$X11_WORK/notes.txt" refused
[ "$(sky_line "Orvanta - untitled1")" = "$before" ] || x11_fail "the text file changed the sky"
x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"

# The options file dropped on a new window turns its chart view on.
mv "$X11_WORK/demo.log" "$X11_WORK/first-run.log"
demo_start --no-save-warnings --no-palette
target_title="Orvanta - untitled"
win=$(x11_window "$target_title")
xdotool windowsize "$win" 620 600 windowmove "$win" 650 30
x11_wait_output demo '^window "Orvanta - untitled": .*content 650 [0-9]+ 620 ' 10
chart_on() {
  [ "$(item "$(sky_line "$target_title")" chart)" = on ]
}
drag_file "$X11_WORK/Demo.ovo" copied
x11_wait 10 "the dropped options' chart view" chart_on
x11_screenshot options-dropped.png
x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"
