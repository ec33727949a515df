# The Time palette in the program as a new user meets it: it comes up with
# the first sky window and stays above it after a click into the sky. The
# Julian-date dialog opens from "Julian..." above both windows, and while it
# is up a click on the sky window does not activate it; 2451545 and Return
# close it and move the sky, and reopened, Escape closes it without a
# change. A new hour typed into the date and time display (1, 0, Return)
# moves the sky on the screen, and Ctrl+Z brings the sky before it back.
# The palette's close box hides it, and Window > Time shows it again. The
# screenshots of each stage stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start orvanta
sky=$PROGRAM_WINDOW
time_palette=$(x11_window "Time" 30)
x11_wait 5 "the Time palette above the sky window at start" x11_above "$time_palette" "$sky"
read -r width height <<<"$(x11_size "$sky")"
x11_screenshot first-start.png

x11_click "$sky" $((width / 2)) $((height / 2))
x11_wait 5 "the sky window active after the click" x11_is_active "$sky"
x11_wait 5 "the Time palette above the sky window after a click into it" x11_above "$time_palette" "$sky"

# The time stopped, so that only what the check does moves the sky, and
# the chart view on: by day two hours of a daylit sky can look the same,
# the stars of the chart always turn with the time.
still_sky_middle "$sky"
chart_view
x11_wait 10 "the sky to stay still in the chart view" sky_stays_still
now_sky=$(sky_checksum)

# julian_dialog: a click on "Julian..." (22 pixels in and 40 down, 48 x 16);
# waits for the dialog to come up active and names it julian.
julian_dialog() {
  x11_click "$time_palette" 46 48
  julian=$(x11_dialog "Julian Date")
}

# sky_moved_from CHECKSUM WHAT: waits for the sky to differ from CHECKSUM
# after WHAT, then to stay still, and prints its checksum. (A time typed
# lands on the clock some 40 ticks after the last key.)
sky_moved_from() {
  local from=$1
  x11_wait 10 "the sky to move after $2" eval '[ "$(sky_checksum)" != "$from" ]'
  x11_wait 10 "the sky to stay still after $2" sky_stays_still
  sky_checksum
}

# sky_stays CHECKSUM WHAT: fails the check when the sky leaves CHECKSUM
# within the two seconds after WHAT, longer than a typed time waits.
sky_stays() {
  local still=$1
  if x11_wait_quietly 2 eval '[ "$(sky_checksum)" != "$still" ]'; then
    x11_fail "the sky changed after $2"
  fi
}

# The Julian day first: it sets a time whose hour is not 10 whenever the
# check runs.
julian_dialog
x11_wait 5 "the dialog above the sky window" x11_above "$julian" "$sky"
x11_wait 5 "the dialog above the Time palette" x11_above "$julian" "$time_palette"
x11_screenshot julian-dialog.png
x11_click "$sky" $((width / 2)) $((height / 2))
if x11_wait_quietly 1 x11_is_active "$sky"; then
  x11_fail "a click on the sky window activated it while the Julian-date dialog was up"
fi
x11_is_active "$julian" || x11_fail "the Julian-date dialog lost the keys to a click on the sky window"
# The dialog opens with the whole Julian day selected: typing replaces it.
x11_text 2451545
x11_keys Return
x11_wait 10 "the Julian-date dialog to close with Return" x11_no_window "Julian Date"
j2000_sky=$(sky_moved_from "$now_sky" "the Julian day 2451545")
x11_screenshot julian-date-set.png

julian_dialog
x11_text 2451600
x11_keys Escape
x11_wait 10 "the Julian-date dialog to close with Escape" x11_no_window "Julian Date"
sky_stays "$j2000_sky" "Escape in the Julian-date dialog"

# The hour field of the date and time display: 15 pixels wide in the time
# row, 20 pixels down the palette, two fields and separators left of the
# seconds at the row's right end.
x11_click "$time_palette" 155 25
x11_keys 1 0 Return
sky_moved_from "$j2000_sky" "the hour 10 typed into the palette" >/dev/null
x11_screenshot hour-typed.png
x11_keys ctrl+z
x11_wait 10 "Ctrl+Z to bring back the sky before the hour was typed" eval '[ "$(sky_checksum)" = "$j2000_sky" ]'
x11_screenshot hour-undone.png

# The close box at the right end of the palette's title bar hides the
# palette. Window > Time, chosen with the mouse (the menu bar's Window
# title, then the menu's second item), shows it again.
read -r -a origin <<<"$(x11_origin "$time_palette")"
read -r -a size <<<"$(x11_size "$time_palette")"
xdotool mousemove 0 0 mousemove --sync $((origin[0] + size[0] - 12)) $((origin[1] - 10)) click 1
x11_wait 5 "the Time palette hidden by its close box" eval '! x11_is_viewable "$time_palette"'
x11_screenshot palette-closed.png
x11_click "$sky" 346 7
x11_wait 5 "the Window menu" popup_shown 600 60 2000
x11_screenshot window-menu.png
x11_click "$sky" 361 51
time_palette=$(x11_window "Time" 5)
x11_wait 5 "the Time palette shown again above the sky window" x11_above "$time_palette" "$sky"
x11_screenshot palette-shown-again.png
program_quit_without_saving orvanta
