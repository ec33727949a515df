# The sky window's keys after its menus: once a menu of the menu bar has
# been opened and cancelled (from the keyboard or with the mouse) or an item
# chosen, `=` zooms the sky at once (the Tools palette's field read-out
# changes); a click into the sky and a click on the palette leave the keys
# with the sky as well, and after a click on the palette Alt with a menu's
# letter opens the sky window's menu. Alt+F4 on the palette hides it and
# leaves the keys with the sky.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start_sky_and_palette

# The field of view read-out of the palette (8 pixels in, 284 down).
field_checksum() { region_checksum "$palette" 6 284 42 12; }

# zooms_after WHAT: `=` changes the field read-out.
zooms_after() {
  local before
  before=$(field_checksum)
  x11_keys equal
  x11_wait 10 "'=' to zoom after $1" eval '[ "$(field_checksum)" != "$before" ]'
}

zooms_after "the start"

# Settings (the menu bar's third title) by Alt and its letter, cancelled.
menu_command s
x11_wait 5 "the Settings menu" popup_shown 600 60 2000
x11_keys Escape
x11_wait 5 "the Settings menu to close" eval '! popup_shown 600 60 2000'
x11_screenshot menu-cancelled.png
zooms_after "a menu cancelled from the keyboard"

# The same menu opened with the mouse, cancelled with Escape, then by a
# click into the sky.
x11_click "$sky" 110 8
x11_wait 5 "the Settings menu" popup_shown 600 60 2000
x11_keys Escape
x11_wait 5 "the Settings menu to close" eval '! popup_shown 600 60 2000'
zooms_after "a menu opened with the mouse and cancelled"
x11_click "$sky" 110 8
x11_wait 5 "the Settings menu" popup_shown 600 60 2000
x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the Settings menu to close" eval '! popup_shown 600 60 2000'
zooms_after "a menu closed by a click into the sky"

# Window > Scroll Bars chosen twice (off and on again).
scroll_bars
scroll_bars
zooms_after "a chosen menu item"

# A click on the palette's grabber tool: the keys still reach the sky.
x11_click "$palette" 40 13
zooms_after "a click on the palette"
x11_click "$palette" 40 13
x11_wait 5 "the sky window active after a click on the palette" x11_is_active "$sky"
menu_command s
x11_wait 5 "the Settings menu after a click on the palette" popup_shown 600 60 2000
x11_keys Escape
x11_wait 5 "the Settings menu to close" eval '! popup_shown 600 60 2000'

# A drag of the palette by its title bar (between its icon and its buttons,
# the palette being narrow) moves its frame with the pointer, and the
# palette stays shown while the window manager holds the keyboard for the
# move, longer than a second; released, it stays where it was dragged and
# `=` still zooms.
read -r -a frame <<<"$(window_frame "$palette")"
read -r x y <<<"$(x11_origin "$palette")"
x=$((x + 20)) y=$((y - 8))
press=("$x" "$y")
xdotool mousemove 0 0 mousemove --sync $x $y mousedown 1
# The window manager starts the move at a motion past its threshold and
# follows the motions after it: the pointer goes on a pixel at a time until
# the frame follows.
drag_on() {
  x=$((x + 1)) y=$((y + 1))
  xdotool mousemove --sync $x $y
  [ "$(window_frame "$palette")" != "${frame[*]}" ]
}
xdotool mousemove --sync $((x + 10)) $((y + 8))
x=$((x + 10)) y=$((y + 8))
x11_wait 5 "the palette to follow the drag" drag_on
if x11_wait_quietly 1 eval '! x11_is_viewable "$palette"'; then
  x11_fail "the palette hidden while it was dragged by its title bar"
fi
# The frame moves by what the pointer moved since the press, but for the
# threshold and the window manager's resistance at edges.
LAST_FRAME=""
frame_still() {
  local now
  now=$(window_frame "$palette")
  [ "$now" = "$LAST_FRAME" ] && return 0
  LAST_FRAME=$now
  return 1
}
moved_by_drag() {
  local moved
  read -r -a moved <<<"$LAST_FRAME"
  local dx=$((moved[0] - frame[0] - 120)) dy=$((moved[1] - frame[1] - 90))
  [ "${dx#-}" -le 24 ] && [ "${dy#-}" -le 24 ]
}
xdotool mousemove --sync $((press[0] + 120)) $((press[1] + 90))
x11_wait 5 "the palette to follow the drag further" eval 'frame_still && moved_by_drag'
xdotool mouseup 1
x11_wait 5 "the palette to rest after the drag" frame_still
dragged=$LAST_FRAME
x11_screenshot palette-dragged.png
zooms_after "a drag of the palette by its title bar"
[ "$(window_frame "$palette")" = "$dragged" ] ||
  x11_fail "the palette's frame $(window_frame "$palette") left the place it was dragged to, $dragged"

# Alt+F4 on the focused palette hides it, as its close box does: the
# program keeps running and the sky window takes the keys back, so that `=`
# zooms; Window > Show Floating Palettes (Ctrl+B) brings the palette back,
# its field read-out changed.
before=$(field_checksum)
x11_close "$palette"
x11_wait 5 "the palette hidden by Alt+F4" eval '! x11_is_viewable "$palette"'
x11_running orvanta || x11_fail "the program ended with Alt+F4 on its palette"
x11_wait 5 "the sky window active after Alt+F4 on the palette" x11_is_active "$sky"
x11_keys equal
x11_keys ctrl+b
x11_wait 5 "the palette shown again" x11_is_viewable "$palette"
x11_wait 10 "'=' to zoom after Alt+F4 on the palette" eval '[ "$(field_checksum)" != "$before" ]'
program_quit_without_saving orvanta
