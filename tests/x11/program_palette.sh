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
palette_clear_of_bars "$palette" "$sky" 48 "at first start"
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
