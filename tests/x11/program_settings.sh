# The Options, Magnitudes and Preferences dialogs in the program as a new
# user meets them, at a fixed night of the year 2000 set through the Time
# palette. Ctrl+E opens "Options" above the sky window and the Tools palette,
# and a click on the sky window leaves it active; "Show stars" unticked on
# the Stars panel and Apply take the stars away, OK closes it, and Ctrl+Z
# brings them back. Ctrl+M opens "Magnitudes", which lets the sky window be
# activated and comes to the front again with Ctrl+M; expert mode with the
# stars' slider to the right and Apply draw fainter stars, and Escape takes
# them away; the same with Return leaves "Undo Magnitude Change" in the Edit
# menu. Preferences opens with the real-time field's text selected: 5, Tab
# and Return store 300 ticks in the preferences file at Quit; a change of
# "Enlarge Moon size" then Escape leaves the file's preferences record as it
# was. The screenshots of each stage stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start orvanta
sky=$PROGRAM_WINDOW
tools=$(x11_window "Tools" 30)
# The sky window made smaller, so that the modeless Magnitudes dialog can
# stand beside its watched middle.
xdotool windowsize "$sky" 800 660 windowmove "$sky" 0 30
x11_wait 5 "the smaller sky window" eval '[ "$(x11_size "$sky" | cut -d" " -f1)" -le 800 ]'
still_sky_middle "$sky"
# Midnight of 2000 January 1-2 at the home place: a night sky.
set_julian_day "$sky" 2451545.5
sky_picture night.png
night=$(sky_checksum)

# Options: modal above the sky window and the Tools palette.
x11_keys ctrl+e
options=$(x11_dialog "Options")
x11_wait 5 "Options above the sky window" x11_above "$options" "$sky"
x11_wait 5 "Options above the Tools palette" x11_above "$options" "$tools"
# A click low in the sky window, clear of the dialog.
read -r width height <<<"$(x11_size "$sky")"
x11_click "$sky" $((width / 2)) $((height - 80))
if x11_wait_quietly 1 x11_is_active "$sky"; then
  x11_fail "a click on the sky window activated it while Options was up"
fi
x11_is_active "$options" || x11_fail "Options lost the keys to a click on the sky window"

# The Stars panel through the popup (its list opened, "s" and Return), then
# "Show stars" unticked and Apply.
panel=$(window_checksum "$options")
x11_click "$options" 215 19
sleep 0.5
x11_text s
x11_keys Return
x11_wait 5 "the Stars panel" eval '[ "$(window_checksum "$options")" != "$panel" ]'
x11_screenshot options-stars.png
x11_click "$options" 15 86
x11_click "$options" 221 294
x11_wait 10 "Apply to take the stars away" eval '[ "$(sky_checksum)" != "$night" ]'
x11_screenshot options-applied.png
x11_click "$options" 374 294
x11_wait 10 "OK to close Options" x11_no_window "Options"
x11_wait 10 "the sky window active after Options" x11_is_active "$sky"
x11_wait 10 "the sky to stay still without stars" sky_stays_still
sky_close_to night.png 3% && x11_fail "the stars stayed after OK"
x11_keys ctrl+z
x11_wait 10 "the sky to stay still after Undo" sky_stays_still
x11_wait 10 "Undo to bring the stars back" sky_close_to night.png
x11_screenshot options-undone.png

# Magnitudes: modeless; the sky window can be activated behind it.
# magnitudes_dialog: Ctrl+M; Magnitudes comes up active and is set beside
# the sky window.
magnitudes_dialog() {
  x11_keys ctrl+m
  magnitudes=$(x11_dialog "Magnitudes")
  xdotool windowmove "$magnitudes" 808 300
  x11_wait 5 "Magnitudes beside the sky window" eval '[ "$(x11_origin "$magnitudes" | cut -d" " -f1)" -ge 800 ]'
}
magnitudes_dialog
x11_screenshot magnitudes-opened.png
x11_click "$sky" $((width / 2)) $((height - 60))
x11_wait 5 "a click on the sky window to activate it" x11_is_active "$sky"
x11_keys ctrl+m
x11_wait 5 "Ctrl+M to bring Magnitudes to the front" x11_is_active "$magnitudes"
x11_wait 5 "Magnitudes above the sky window" x11_above "$magnitudes" "$sky"

# fainter_stars: expert mode, the stars' slider dragged to the right and
# Apply; the sky shows more.
fainter_stars() {
  x11_click "$magnitudes" 20 40
  sleep 0.5
  # The thumb, a quarter along the track at the offset 0.
  xdotool mousemove --sync --window "$magnitudes" 269 71 mousedown 1
  xdotool mousemove --sync --window "$magnitudes" 300 71
  xdotool mousemove --sync --window "$magnitudes" 330 71
  xdotool mousemove --sync --window "$magnitudes" 355 71
  sleep 0.5
  xdotool mouseup 1
  x11_click "$magnitudes" 252 264
  x11_wait 10 "Apply to draw fainter stars" eval '[ "$(sky_checksum)" != "$night" ]'
  x11_wait 10 "the sky to stay still with fainter stars" sky_stays_still
}
fainter_stars
x11_screenshot magnitudes-applied.png
x11_keys Escape
x11_wait 10 "Escape to close Magnitudes" x11_no_window "Magnitudes"
x11_wait 10 "Escape to take the fainter stars away" sky_close_to night.png 3%

magnitudes_dialog
fainter_stars
x11_keys Return
x11_wait 10 "Return to close Magnitudes" x11_no_window "Magnitudes"
x11_wait 10 "the sky to stay still after OK" sky_stays_still
sky_close_to night.png 3% && x11_fail "the fainter stars went with OK"
# The Edit menu, for a person to read "Undo Magnitude Change" in it.
menu_command e
sleep 1
x11_screenshot edit-menu.png
x11_keys Escape
x11_keys ctrl+z
x11_wait 10 "Undo to take the fainter stars away" sky_close_to night.png 3%

# preferences_record FILE: the preferences record of the preferences file
# ('gPRF' 128, found through the file's directory of 28-byte entries after a
# 20-byte header), as hexadecimal text.
preferences_record() {
  "$X11_PYTHON" - "$PROGRAM_PREFERENCES" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack(">I", data[16:20])[0]
for entry in range(count):
    kind, ident, offset, length = struct.unpack(">4siii", data[20 + 28 * entry:36 + 28 * entry])
    if kind == b"gPRF" and ident == 128:
        print(data[offset:offset + length].hex())
PYTHON
}

# Preferences: the real-time field takes the keys with its text selected.
menu_command s p
preferences=$(x11_dialog "Preferences")
x11_screenshot preferences-opened.png
x11_text 5
x11_keys Tab
x11_keys Return
x11_wait 10 "Return to close Preferences" x11_no_window "Preferences"
program_quit_without_saving orvanta
# The real-time interval, ticks, 45 bytes into the record.
record=$(preferences_record)
interval=$((16#${record:90:8}))
[ "$interval" -eq 300 ] || x11_fail "the preferences file holds a real-time interval of $interval ticks, not 300"

# "Enlarge Moon size" changed, then Escape: the record stays as it was.
program_start orvanta
menu_command s p
preferences=$(x11_dialog "Preferences")
x11_click "$preferences" 331 214
x11_screenshot preferences-moon-changed.png
x11_keys Escape
x11_wait 10 "Escape to close Preferences" x11_no_window "Preferences"
program_quit_without_saving orvanta
[ "$(preferences_record)" = "$record" ] || x11_fail "Escape in Preferences changed the preferences record"
