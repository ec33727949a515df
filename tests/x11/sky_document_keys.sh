# The sky document demo's harness keys on a sky window's view, under a window
# manager: the southern winter sky is drawn into the window; '+' zooms in
# with the zoom rectangles (xdotool holds Shift for it, which doubles the
# step), 'j' centres Jupiter with an animated move, '-' zooms out and 's'
# moves to Sirius (screenshots taken while it runs show the fast drawing with
# the zenith marker), 'f' flips the view, 'c' turns chart view on, 't' runs
# the clock in real time (the cursor resting over the sky is hidden, and
# comes back when the mouse moves), 'u' undoes the centring; in a second
# document 'p' moves the sky into space, which swaps its window for a
# full-screen space-flight window that the arrows steer, whose close box
# closes that document; and 'q' quits cleanly. The demo runs without save
# questions. The screenshots stay in the check's work folder for a person to
# look at.

export XDG_RUNTIME_DIR=$X11_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# window_size WINDOW: prints the window's width and height, "W H".
window_size() {
  xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}'
}

# The average brightness (0 to 255) of the window's middle row, read from the
# screen.
middle_row_brightness() {
  local origin size
  read -r -a origin <<<"$(x11_origin "$win")"
  read -r -a size <<<"$(window_size "$win")"
  import -window root -crop "$((size[0] - 40))x1+$((origin[0] + 20))+$((origin[1] + size[1] / 2))" -depth 8 -colorspace Gray \
    -format '%[fx:int(255*mean)]' info:
}

# A checksum of what the screen shows in the sky window's content.
window_checksum() {
  local origin size
  read -r -a origin <<<"$(x11_origin "$win")"
  read -r -a size <<<"$(window_size "$win")"
  import -window root -crop "${size[0]}x${size[1]}+${origin[0]}+${origin[1]}" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

window_changed_from() {
  [ "$(window_checksum)" != "$1" ]
}

cursor_shown() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/cursor_shown.py"
}

cursor_hidden() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/cursor_shown.py"
  [ $? -eq 1 ]
}

# demo_lines_are REGEX COUNT: the demo has printed COUNT lines matching REGEX.
demo_lines_are() {
  [ "$(grep -c -E -- "$1" "$X11_WORK/demo.log")" -eq "$2" ]
}

row_is_dark() {
  [ "$(middle_row_brightness)" -lt 60 ]
}

row_is_light() {
  [ "$(middle_row_brightness)" -gt 160 ]
}

x11_launch demo sky_document_demo --no-save-warnings --no-palette
x11_wait_output demo "^ready" 40
win=$(x11_window "Orvanta - untitled")
x11_wait 5 "the sky window to be active" x11_is_active "$win"
x11_wait 5 "a dark night sky on the screen" row_is_dark
x11_screenshot demo-south.png

x11_keys plus
x11_wait_output demo "^key \+: .*field 8[0-9]\." 10
x11_screenshot demo-zoomed.png

before=$(window_checksum)
x11_keys j
x11_wait_output demo "^key j:" 60
x11_wait 10 "Jupiter centred on the screen" window_changed_from "$before"
x11_screenshot demo-jupiter.png

# Zoomed out around Jupiter the zenith is in view; the move to Sirius draws
# its fast frames with the zenith marker until the zenith leaves the view.
x11_keys minus minus minus minus
x11_wait_output demo "^key -: .*field 1[01][0-9]\." 20
moves=0
x11_keys s
while ! x11_output_has demo "^key s:" && [ "$moves" -lt 8 ]; do
  moves=$((moves + 1))
  x11_screenshot "demo-moving-$moves.png"
done
x11_wait_output demo "^key s:" 60
x11_screenshot demo-sirius.png

# A move to the Moon stopped by Escape, one back to Jupiter finished by the
# space bar, the next orientation and the standard magnification again.
x11_keys m Escape
x11_wait_output demo "^key m:" 60
x11_keys j space
x11_wait 60 "the second move to Jupiter to end" demo_lines_are "^key j:" 2
before=$(window_checksum)
x11_keys o
x11_wait_output demo "^key o: .*orientation 4806" 10
x11_wait 10 "the equatorial orientation on the screen" window_changed_from "$before"
x11_screenshot demo-equatorial.png
x11_keys o o o
x11_wait_output demo "^key o: .*orientation 4805" 10
x11_keys 0
x11_wait_output demo "^key 0:" 10

before=$(window_checksum)
x11_keys f
x11_wait_output demo "^key f: .*flip horizontal" 10
x11_wait 10 "the flipped sky on the screen" window_changed_from "$before"
x11_screenshot demo-flipped.png

x11_keys c
x11_wait_output demo "^key c: .*chart on" 10
x11_wait 10 "the chart's white ground on the screen" row_is_light
x11_screenshot demo-chart.png
x11_keys c
x11_wait_output demo "^key c: .*chart off" 10

# The clock running in real time redraws the sky each second: a cursor resting
# over it is hidden, and shown again as soon as the mouse moves.
xdotool mousemove --window "$win" 600 400
x11_wait 5 "the cursor over the sky" cursor_shown
x11_keys t
x11_wait_output demo "^key t: .*time real time" 10
x11_wait 15 "the resting cursor to be hidden while the clock runs" cursor_hidden
x11_screenshot demo-real-time.png
xdotool mousemove --window "$win" 660 440
x11_wait 5 "the cursor back once the mouse moved" cursor_shown

x11_keys u
x11_wait_output demo "^key u:" 10

# A second document; 'p' moves its sky into space, and its window becomes a
# full-screen space-flight window. A held arrow turns the craft. The flight
# view keeps every key to itself, so its close box closes the document.
x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled1")
x11_wait 5 "the second window to be active" x11_is_active "$second"
x11_keys p
x11_wait_output demo 'kind Spac, content 0 0 [0-9]+ [0-9]+, mode 2' 20
flight_title=$(grep 'kind Spac, ' "$X11_WORK/demo.log" | tail -n 1 | sed 's/^window "\([^"]*\)".*/\1/')
[ "$flight_title" = "Orvanta - untitled1" ] || x11_fail "the flight window is titled \"$flight_title\", not the document's title"
flight=$(x11_window "$flight_title")
x11_wait 5 "the flight window to be active" x11_is_active "$flight"
flight_checksum() {
  local origin size
  read -r -a origin <<<"$(x11_origin "$flight")"
  read -r -a size <<<"$(window_size "$flight")"
  import -window root -crop "${size[0]}x${size[1]}+${origin[0]}+${origin[1]}" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}
flight_changed_from() {
  [ "$(flight_checksum)" != "$1" ]
}
x11_screenshot demo-flight.png
before=$(flight_checksum)
xdotool keydown Left
x11_wait 10 "the flight to turn while Left is held" flight_changed_from "$before"
xdotool keyup Left
x11_keys period period period
x11_screenshot demo-flight-turned.png
x11_close "$flight"
x11_wait_output demo "^documents: 1" 10
x11_wait 5 "the flight window to close" x11_no_window "$flight_title"
xdotool windowactivate --sync "$win"

x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"
