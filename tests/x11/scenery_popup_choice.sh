# The Scenery popup over the built scenery sets: a click opens its menu
# ("None", a separator, the five sets) with the chosen item over the popup; a
# click on "Snowy Ridge" closes the menu and makes the popup show that set,
# whose id is 2, with the window still active. Opened again, the menu puts
# "Snowy Ridge" over the popup, and Escape closes it leaving the choice.

# Below the window's content (80 pixels high), where only the open menu's
# "Snowy Ridge" row covers the desktop.
menu_row_is() {
  [ "$(x11_pixel "$win" 200 125)" = "$1" ]
}

# Above the window's title bar, where only the menu opened on "Snowy Ridge"
# covers the desktop.
menu_top_is() {
  [ "$(x11_pixel "$win" 200 -50)" = "$1" ]
}

x11_launch probe scenery_popup_probe
x11_wait_output probe "^sets: 5$" 10
win=$(x11_window "Scenery Popup")
x11_wait_output probe "^items: 7$" 5
x11_wait 5 "the window to be active" x11_is_active "$win"
x11_screenshot scenery-popup-closed.png
x11_click "$win" 120 30
x11_wait 5 "the Scenery menu to open" menu_row_is "255 255 255"
x11_screenshot scenery-popup-open.png
x11_click "$win" 120 125
x11_wait_output probe "^scenery id 2 menu open=0$" 5
x11_wait 5 "the Scenery menu to close" menu_row_is "0 0 0"
x11_wait 5 "the window to stay active" x11_is_active "$win"
x11_screenshot scenery-popup-chosen.png
x11_click "$win" 120 30
x11_wait 5 "the Scenery menu to open on Snowy Ridge" menu_top_is "255 255 255"
x11_screenshot scenery-popup-reopened.png
x11_keys Escape
x11_wait 5 "the Scenery menu to close on Escape" menu_top_is "0 0 0"
x11_wait 5 "the window to stay active" x11_is_active "$win"
[ "$(grep -c '^scenery id' "$X11_WORK/probe.log")" -eq 1 ] || x11_fail "Escape changed the popup's value"
x11_close "$win"
x11_wait_output probe "^closed: scenery id 2$" 5
