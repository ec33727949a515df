# The controls around the sky keep their own pixels whatever the sky draws:
# the toolbar hidden and shown again (Window > Toolbar, twice) looks as
# before, on its own background, not with the sky behind its buttons; the
# Tools palette and the status panes look as before a popup menu opened over
# the palette closed.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start_sky_and_palette

# The time stopped: nothing but the check changes the window.
still_sky_middle "$sky"

# The toolbar's strip below the menu bar, the status panes left of the
# horizontal scroll bar at the bottom, the whole palette.
toolbar_checksum() { region_checksum "$sky" 0 26 $((width - 20)) 20; }
status_checksum() { region_checksum "$sky" 0 $((height - 16)) 260 16; }
palette_checksum() { window_checksum "$palette"; }
toolbar=$(toolbar_checksum)
status=$(status_checksum)
palette_pixels=$(palette_checksum)
x11_screenshot controls-before.png

# Window > Toolbar (the Window menu's title 345 pixels in, its Toolbar item
# 141 down), off and on again.
toggle_toolbar() {
  x11_click "$sky" 345 8
  x11_wait 5 "the Window menu" popup_shown 600 60 2000
  x11_click "$sky" 370 141
  x11_wait 5 "the Window menu to close" eval '! popup_shown 600 60 2000'
}
toggle_toolbar
x11_wait 10 "the toolbar hidden" eval '[ "$(toolbar_checksum)" != "$toolbar" ]'
toggle_toolbar
x11_wait 10 "the toolbar back as before" eval '[ "$(toolbar_checksum)" = "$toolbar" ]'
x11_wait 10 "the status panes as before" eval '[ "$(status_checksum)" = "$status" ]'
x11_screenshot toolbar-back.png
# Right of its last button the bar shows its own background, that of the
# menu bar above it, not what the window drew under it.
bar_ground=$(x11_pixel "$sky" $((width - 40)) 36)
menu_ground=$(x11_pixel "$sky" $((width - 40)) 10)
[ "$bar_ground" = "$menu_ground" ] || x11_fail "the toolbar's background $bar_ground is not the menu bar's $menu_ground"

# The field-of-view popup of the palette's read-out opens over the palette
# and the sky; Escape closes it.
x11_click "$palette" 27 290
x11_wait 5 "the field-of-view popup" popup_shown 600 60 2000
x11_keys Escape
x11_wait 5 "the popup to close" eval '! popup_shown 600 60 2000'
x11_wait 10 "the palette as before the popup" eval '[ "$(palette_checksum)" = "$palette_pixels" ]'
x11_wait 10 "the status panes as before the popup" eval '[ "$(status_checksum)" = "$status" ]'
x11_wait 10 "the toolbar as before the popup" eval '[ "$(toolbar_checksum)" = "$toolbar" ]'
x11_screenshot popup-closed.png
program_quit_without_saving orvanta
