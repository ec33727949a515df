# The Planets palette in the program as a new user meets it: Window >
# Planets shows it above the sky window, and it stays above it after a click
# into the sky. Resizing it from its size box leaves a list of whole rows
# (the window manager keeps to the palette's row step). A double click on the row
# of a body above the horizon centres it and changes the sky on the screen;
# on the row of a body below the horizon it asks first, above the windows,
# a click on the sky window does not activate it, and Escape closes it with
# the sky as it was. Window > Display then shows the Toggler palette above
# the sky window, where it stays after a click into the sky; a click on its
# Stars toggle changes the sky, and Ctrl+Z brings the stars back. The
# screenshots of each stage stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

# The palette's geometry: the list starts 25 pixels down (its scroller at 24
# and the list's frame), its rows are 13 pixels high, and the window is 63
# pixels taller than the list's whole rows.
LIST_TOP=25
ROW_HEIGHT=13
BESIDE_ROWS=63
# The Toggler palette's Stars toggle in its client area: the fourth row that
# the layer types add below the layout's rows, 15 pixels each from 139 down.
STARS_TOGGLE_X=29
STARS_TOGGLE_Y=190

program_start orvanta
sky=$PROGRAM_WINDOW
read -r width height <<<"$(x11_size "$sky")"

# Window > Planets, chosen with the mouse: the menu bar's Window title, then
# the menu's third item.
x11_click "$sky" 346 7
x11_wait 5 "the Window menu" popup_shown 600 60 2000
x11_click "$sky" 361 73
planets=$(x11_window "Planets" 10)
x11_wait 5 "the Planets palette above the sky window" x11_above "$planets" "$sky"
x11_screenshot palette-shown.png

x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the sky window active after the click" x11_is_active "$sky"
x11_wait 5 "the Planets palette above the sky window after a click into it" x11_above "$planets" "$sky"

# whole_rows: the palette's client height leaves the list whole rows high.
whole_rows() {
  local size
  read -r -a size <<<"$(x11_size "$planets")"
  [ $(((size[1] - BESIDE_ROWS) % ROW_HEIGHT)) -eq 0 ]
}
whole_rows || x11_fail "the palette does not start with whole rows: $(x11_size "$planets")"

# height_of WINDOW: its client height.
height_of() { x11_size "$1" | cut -d" " -f2; }

# The size box at the bottom-right corner, dragged down and then up: a press
# there starts the window manager's resize, which takes the pointer over a
# moment later, so the pointer walks in steps until the palette has changed
# enough; each time the list shows whole rows.
read -r -a size <<<"$(x11_size "$planets")"
start_height=${size[1]}
x=$((size[0] - 4)) y=$((size[1] - 4))
xdotool mousemove 0 0 mousemove --sync --window "$planets" $x $y mousedown 1
drag_down() {
  y=$((y + 7))
  xdotool mousemove --sync --window "$planets" $x $y
  [ "$(height_of "$planets")" -ge $((start_height + 40)) ]
}
x11_wait 10 "the palette taller while its size box is dragged down" drag_down
xdotool mouseup 1
x11_wait 5 "whole rows after dragging down" whole_rows
read -r -a size <<<"$(x11_size "$planets")"
tall_height=${size[1]}
x=$((size[0] - 4)) y=$((size[1] - 4))
xdotool mousemove 0 0 mousemove --sync --window "$planets" $x $y mousedown 1
drag_up() {
  y=$((y - 5))
  xdotool mousemove --sync --window "$planets" $x $y
  [ "$(height_of "$planets")" -le $((tall_height - 20)) ]
}
x11_wait 10 "the palette shorter while its size box is dragged up" drag_up
xdotool mouseup 1
x11_wait 5 "whole rows after dragging up" whole_rows
x11_screenshot palette-resized.png

# x11_window_shown TITLE: a window of that title is on the screen.
x11_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# The time stopped, so that only what the check does moves the sky, at
# midnight of 2000 January 1-2 at the home place: the Sun below the horizon,
# Jupiter above it, and stars for the Stars toggle whenever the check runs.
still_sky_middle "$sky"
set_julian_day "$sky" 2451545.5

# Double clicks on the rows one after another until one body above the
# horizon has been centred and one below it has asked its question. Row 4,
# the Earth under the observer's feet, is left out: centring it turns the
# view to the ground.
centred=0
asked=0
for row in 1 2 3 5 6 7 8 9 10 11; do
  [ "$centred" -eq 1 ] && [ "$asked" -eq 1 ] && break
  before=$(sky_checksum)
  sky_picture before-question.png
  xdotool mousemove 0 0 mousemove --sync --window "$planets" 40 $((LIST_TOP + (row - 1) * ROW_HEIGHT + 6)) \
    click --repeat 2 --delay 80 1
  if x11_wait_quietly 3 x11_window_shown "Orvanta"; then
    question=$(x11_dialog "Orvanta")
    x11_wait 5 "the question above the sky window" x11_above "$question" "$sky"
    x11_wait 5 "the question above the Planets palette" x11_above "$question" "$planets"
    x11_screenshot below-horizon-question.png
    x11_click "$sky" $((width / 2)) $((height / 2))
    if x11_wait_quietly 1 x11_is_active "$sky"; then
      x11_fail "a click on the sky window activated it while the question was up"
    fi
    x11_keys Escape
    x11_wait 10 "the question to close with Escape" x11_no_window "Orvanta"
    # What the question covered is drawn again, the scenery perhaps by the
    # quick drawing's scaling: no more than a few pixels may change clearly.
    x11_wait 10 "the sky to stay still after Escape" sky_stays_still
    sky_close_to before-question.png || x11_fail "the sky changed after Escape in the question"
    asked=1
  elif [ "$centred" -eq 0 ]; then
    x11_wait 10 "the sky to change after a double click on row $row" eval '[ "$(sky_checksum)" != "$before" ]'
    x11_wait 10 "the sky to stay still after centring row $row" sky_stays_still
    x11_screenshot body-centred.png
    centred=1
  else
    x11_wait 10 "the sky to stay still after centring row $row" sky_stays_still
  fi
done
[ "$centred" -eq 1 ] || x11_fail "no row's double click centred a body above the horizon"
[ "$asked" -eq 1 ] || x11_fail "no row's double click asked about a body below the horizon"

# Window > Display, the menu's fourth item.
x11_click "$sky" 346 7
x11_wait 5 "the Window menu" popup_shown 600 60 2000
x11_click "$sky" 361 95
toggler=$(x11_window "Display" 10)
x11_wait 5 "the Toggler palette above the sky window" x11_above "$toggler" "$sky"
x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the sky window active after the click" x11_is_active "$sky"
x11_wait 5 "the Toggler palette above the sky window after a click into it" x11_above "$toggler" "$sky"
x11_wait 10 "the sky to stay still after the click" sky_stays_still
x11_screenshot toggler-shown.png

# The Stars toggle hides the stars; Ctrl+Z shows them again.
with_stars=$(sky_checksum)
x11_click "$toggler" "$STARS_TOGGLE_X" "$STARS_TOGGLE_Y"
x11_wait 10 "the sky to change after a click on the Stars toggle" eval '[ "$(sky_checksum)" != "$with_stars" ]'
x11_wait 10 "the sky to stay still without the stars" sky_stays_still
x11_screenshot stars-hidden.png
x11_keys ctrl+z
x11_wait 10 "the stars back after Ctrl+Z" eval '[ "$(sky_checksum)" = "$with_stars" ]'
x11_screenshot stars-back.png
program_quit_without_saving orvanta
