# The location dialogs as a new user meets them. The first start asks for
# the home location before any sky window: "Home Location" is active,
# without Cancel, and neither Escape nor the close button end it; choosing
# "Australasia" > "Nandi, Fiji" and "Set Home Location" (Return) starts the
# sky there, and the next start does not ask again. The Tools palette's
# location button, Settings > "Viewing Location..." and a double click on
# the location pane each open the Location dialog above the sky window and
# the palette, and a click on the sky leaves it active; Escape cancels it.
# 45 typed into the latitude and Return set the location as one change that
# Ctrl+Z undoes; a drag on the map moves its ring and the fields follow; a
# place added under "Canada" is still in the location database after a
# restart; "Return Home" brings Nandi back. Screenshots of each step stay
# in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

cd "$X11_WORK"
x11_launch first orvanta
home=$(x11_window "Home Location" 90)
x11_wait 10 "the Home Location dialog to be active" x11_is_active "$home"
x11_no_window "Orvanta - untitled" || x11_fail "a sky window opened before the home location was set"
sleep 1
x11_screenshot home-location.png

x11_keys Escape
x11_close "$home"
sleep 1
x11_running first || x11_fail "Escape or the close button ended the first start"
x11_is_viewable "$home" || x11_fail "Escape or the close button took the first-start question away"

# The place list of the home dialog starts at (8, 38), 13 pixels a row,
# each group's disclosure mark at its left: "Australasia" is the eighth
# region, and "Nandi, Fiji" its fifth place once it is open.
xdotool windowactivate --sync "$home" 2>/dev/null || true
x11_click "$home" 14 $((38 + 7 * 13 + 6))
x11_click "$home" 60 $((38 + 12 * 13 + 6))
sleep 0.5
x11_screenshot home-nandi.png
x11_keys Return
sky=$(x11_window "Orvanta - untitled" 90)
x11_wait 10 "the sky window to be active" x11_is_active "$sky"
x11_no_window "Home Location" || x11_fail "the home question stayed after Set Home Location"
program_quit first
[ -s "$PROGRAM_PREFERENCES" ] || x11_fail "the home location was not stored"

x11_launch second orvanta
sky=$(x11_window "Orvanta - untitled" 90)
x11_no_window "Home Location" || x11_fail "the second start asked for the home location again"
x11_wait 10 "the sky window to be active" x11_is_active "$sky"

palette=$(x11_window "Tools" 30)
# Clear of the palettes, so that the status strip shows.
xdotool windowsize "$sky" 900 640 windowmove "$sky" 100 80
x11_wait 5 "the window moved" eval '[ "$(x11_origin "$sky")" = "100 80" ]'
x11_wait 5 "the window resized" eval '[ "$(x11_size "$sky" | cut -d" " -f1)" = 900 ]'
read -r width height <<<"$(x11_size "$sky")"
# The location status pane at the strip's left shows the place's name.
location_pane() { region_checksum "$sky" 4 $((height - 14)) 90 12; }
PANE_SEEN=""
pane_settled() {
  local now
  now=$(location_pane)
  [ "$now" = "$PANE_SEEN" ] && return 0
  PANE_SEEN=$now
  return 1
}
x11_wait 10 "the location pane to settle after the resize" pane_settled
nandi_pane=$PANE_SEEN
x11_screenshot sky-at-nandi.png

# location_dialog_opened HOW: the Location dialog is up, active and above
# the sky window and the palette; sets dialog.
location_dialog_opened() {
  dialog=$(x11_window "Viewing Location" 30)
  x11_wait 10 "the Location dialog to be active ($1)" x11_is_active "$dialog"
  x11_above "$dialog" "$sky" || x11_fail "the Location dialog opened by $1 is below the sky window"
  x11_above "$dialog" "$palette" || x11_fail "the Location dialog opened by $1 is below the Tools palette"
}
location_dialog_cancelled() {
  x11_keys Escape
  location_dialog_closed Cancel
}
location_dialog_closed() {
  x11_wait 10 "$1 to close the Location dialog" x11_no_window "Viewing Location"
  x11_wait 10 "the sky window to be active again" x11_is_active "$sky"
}

# The Tools palette's location button (51 x 15 at (2, 168)).
x11_click "$palette" 27 175
location_dialog_opened "the location button"
x11_screenshot location-dialog.png
x11_click "$sky" $((width / 2)) $((height / 2))
sleep 0.5
x11_is_active "$dialog" || x11_fail "a click on the sky window took the activation from the Location dialog"
x11_above "$dialog" "$sky" || x11_fail "a click on the sky window raised it above the Location dialog"
location_dialog_cancelled

menu_command s l
location_dialog_opened "Settings > Viewing Location..."
location_dialog_cancelled

# A double click on the location pane, then 45 typed over the latitude's
# degrees (the field 32 x 18 at (204, 33) of the dialog): Tab, then Return
# sets it as one change of the sky.
# The Tools palette's location read-out (51 x 41 at (2, 184)) shows the
# latitude.
readout() { region_checksum "$palette" 2 184 51 41; }
before=$(readout)
xdotool mousemove 0 0 mousemove --sync --window "$sky" 30 $((height - 8)) click --repeat 2 --delay 80 1
location_dialog_opened "a double click on the location pane"
x11_click "$dialog" 220 42
x11_keys ctrl+a
xdotool type --delay 50 45
x11_keys Tab
x11_screenshot location-latitude-typed.png
x11_keys Return
location_dialog_closed "Set Location"
x11_wait 10 "the read-out to show 45 degrees" eval '[ "$(readout)" != "$before" ]'
x11_screenshot location-at-45.png
x11_keys ctrl+z
x11_wait 10 "Undo to bring the latitude back" eval '[ "$(readout)" = "$before" ]'
x11_screenshot location-undone.png

# A drag on the map (360 x 180 at (178, 59)) moves the ring, and the
# latitude and longitude row above it follows; Return sets the place, now
# named after the Earth.
menu_command s l
location_dialog_opened "Settings > Viewing Location..."
map_checksum() { region_checksum "$dialog" 178 59 360 180; }
fields_checksum() { region_checksum "$dialog" 178 30 361 26; }
map=$(map_checksum)
fields=$(fields_checksum)
xdotool mousemove 0 0 mousemove --sync --window "$dialog" $((178 + 200)) $((59 + 60)) mousedown 1
for step in 1 2 3 4 5; do
  xdotool mousemove --sync --window "$dialog" $((178 + 200 - 20 * step)) $((59 + 60 + 6 * step))
done
xdotool mouseup 1
x11_wait 10 "the ring to move with the drag" eval '[ "$(map_checksum)" != "$map" ]'
x11_wait 10 "the fields to follow the drag" eval '[ "$(fields_checksum)" != "$fields" ]'
x11_screenshot location-dragged.png
x11_keys Return
location_dialog_closed "Set Location"
x11_wait 10 "the location pane to show the new place" eval '[ "$(location_pane)" != "$nandi_pane" ]'

# "North America" opened, "Canada" (its third row) chosen, then "Add
# Current Location" names the place "My Garden".
menu_command s l
location_dialog_opened "Settings > Viewing Location..."
x11_click "$dialog" 14 $((30 + 6))
x11_click "$dialog" 60 $((30 + 2 * 13 + 6))
x11_click "$dialog" 89 237
x11_dialog "New Location" >/dev/null
xdotool type --delay 30 "My Garden"
x11_keys Return
x11_wait 10 "the New Location dialog to close" x11_no_window "New Location"
x11_wait 10 "the Location dialog to be active again" x11_is_active "$dialog"
x11_screenshot location-added.png
location_dialog_cancelled

# "Return Home" (129 x 20 at (7, 275)) brings the home back.
menu_command s l
location_dialog_opened "Settings > Viewing Location..."
x11_click "$dialog" 70 285
location_dialog_closed "Return Home"
x11_wait 10 "the location pane to show Nandi again" eval '[ "$(location_pane)" = "$nandi_pane" ]'
x11_screenshot location-home-again.png
# The sky has changed: Quit would ask to save it.
kill -TERM "${X11_PID_OF[second]}"
x11_wait_exit second 30

database="$XDG_CONFIG_HOME/orvanta/Prefs/Location Database"
grep -a -q "My Garden" "$database" || x11_fail "the added place did not reach the location database"
x11_launch third orvanta
sky=$(x11_window "Orvanta - untitled" 90)
x11_wait 10 "the sky window to be active" x11_is_active "$sky"
palette=$(x11_window "Tools" 30)
menu_command s l
location_dialog_opened "Settings > Viewing Location..."
x11_click "$dialog" 14 $((30 + 6))
x11_click "$dialog" 14 $((30 + 2 * 13 + 6))
sleep 0.5
x11_screenshot location-after-restart.png
location_dialog_cancelled
program_quit third
grep -a -q "My Garden" "$database" || x11_fail "the added place was lost at the restart"
