# The Tools palette in the program as a new user meets it: it comes up with
# the first sky window, its frame clear of the window's menu bar and toolbar,
# and stays above it after a click into the sky; a held zoom-in button zooms
# the sky on the screen while it is still held.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start orvanta
sky=$PROGRAM_WINDOW
palette=$(x11_window "Tools" 30)
x11_wait 5 "the palette above the sky window at start" x11_above "$palette" "$sky"
read -r width height <<<"$(x11_size "$sky")"

# The palette's whole frame (the window manager's included) and the sky
# window's menu bar and toolbar, the top 48 pixels of its client area, do
# not intersect.
x11_wait 5 "the palette's frame" eval 'xprop -id "$palette" _NET_FRAME_EXTENTS | grep -q ='
read -r palette_x palette_y <<<"$(x11_origin "$palette")"
read -r palette_width palette_height <<<"$(x11_size "$palette")"
read -r -a extents <<<"$(xprop -id "$palette" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
read -r sky_x sky_y <<<"$(x11_origin "$sky")"
frame_left=$((palette_x - extents[0])) frame_right=$((palette_x + palette_width + extents[1]))
frame_top=$((palette_y - extents[2])) frame_bottom=$((palette_y + palette_height + extents[3]))
if [ "$frame_left" -lt $((sky_x + width)) ] && [ "$frame_right" -gt "$sky_x" ] &&
  [ "$frame_top" -lt $((sky_y + 48)) ] && [ "$frame_bottom" -gt "$sky_y" ]; then
  x11_fail "the palette's frame $frame_left $frame_top $frame_right $frame_bottom covers the sky window's menu bar or toolbar at $sky_x $sky_y (width $width)"
fi
x11_screenshot first-start.png

# A click into the sky: the window manager raises the sky window, and the
# palette stays above it.
x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the sky window active after the click" x11_is_active "$sky"
x11_wait 5 "the palette above the sky window after a click into it" x11_above "$palette" "$sky"
x11_screenshot palette.png

# The time stopped: only the zoom changes the sky.
still_sky_middle "$sky"
before=$(sky_checksum)

# Zoom in ('ZoIn', 18 pixels in and 266 down, 16 x 15) pressed and held.
xdotool mousemove 0 0 mousemove --sync --window "$palette" 26 273 mousedown 1
x11_wait 10 "the sky zoomed on the screen while the button is held" eval '[ "$(sky_checksum)" != "$before" ]'
x11_screenshot zoom-held.png
xdotool mouseup 1
program_quit_without_saving orvanta
