# Find and Go To in the program as a new user meets it, at a fixed time of
# the year 2000 set through the Time palette. Ctrl+F opens Find
# above the sky window with the keyboard in its text field; "sirius" and
# Return centres Sirius and hides the dialog, and Ctrl+G then reports that
# nothing more matches. "ori" with Find Again walks on from one match to the
# next. With Find in front, Ctrl+M toggles its Magnify box and opens no other
# window. A find below the horizon asks first, as a modal window: a click
# on the sky window changes nothing until Escape answers it. Ctrl+U opens Go
# To with its first field taking the keys; "Centre" at once leaves the view
# where it is, and 5 35.3 and -5 23, typed with Tab between the fields, go
# to the Orion Nebula. Ctrl+I opens the selected object's information
# window above the sky window, active; the sky's time pane dropped on it
# gives it the sky's time, its viewport staying locked on Sirius, its centre
# button dropped on the sky window centres the object there, and closing it
# activates the sky window again. The screenshots of each stage stay in the
# check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

# x11_window_shown TITLE: a window of that title is on the screen.
x11_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

program_start orvanta
sky=$PROGRAM_WINDOW
still_sky_middle "$sky"

# Midnight of 2000 January 1-2 at the home place: Orion and Sirius stand
# high whenever the check runs.
set_julian_day "$sky" 2451545.5

# find_dialog: Ctrl+F in the sky window; the Find dialog comes up active
# above it. Sets find to its id.
find_dialog() {
  x11_keys ctrl+f
  find=$(x11_dialog "Find")
  x11_wait 5 "the Find dialog above the sky window" x11_above "$find" "$sky"
}

# The text typed at once goes into the field, whose whole text is selected.
find_dialog
x11_screenshot find-opened.png
before=$(sky_checksum)
x11_text sirius
x11_keys Return
x11_wait 10 "Find to hide after finding Sirius" x11_no_window "Find"
x11_wait 10 "the sky to change after finding Sirius" eval '[ "$(sky_checksum)" != "$before" ]'
x11_wait 10 "the sky to stay still on Sirius" sky_stays_still
x11_screenshot sirius-found.png

# Only one name holds "SIRIUS": Find Again reports that nothing more matches.
x11_keys ctrl+g
note=$(x11_dialog "Orvanta")
x11_screenshot nothing-more.png
x11_keys Return
x11_wait 10 "the note to close" x11_no_window "Orvanta"

# "ori": Orion, then the Messier objects and stars whose names hold ORI, one
# Find Again after another, each moving the sky.
find_dialog
x11_text ori
x11_keys Return
x11_wait 10 "Find to hide after finding ori" x11_no_window "Find"
x11_wait 10 "the sky to stay still on the first ori" sky_stays_still
x11_screenshot ori-first.png
for step in 1 2 3; do
  before=$(sky_checksum)
  x11_keys ctrl+g
  x11_wait 10 "Find Again $step to move the sky" eval '[ "$(sky_checksum)" != "$before" ]'
  x11_no_window "Orvanta" || x11_fail "Find Again $step found nothing more"
  x11_wait 10 "the sky to stay still after Find Again $step" sky_stays_still
done
x11_screenshot ori-again.png

# Ctrl+M is Find's own key while it is in front: it toggles the box, and the
# Magnitudes dialog stays away.
find_dialog
boxes=$(window_checksum "$find")
x11_keys ctrl+m
x11_wait 5 "Ctrl+M to toggle Find's box" eval '[ "$(window_checksum "$find")" != "$boxes" ]'
x11_is_active "$find" || x11_fail "Ctrl+M took the keys away from Find"
x11_no_window "Magnitudes" || x11_fail "Ctrl+M opened the Magnitudes dialog over Find"
x11_screenshot find-ctrl-m.png
x11_keys ctrl+m
x11_wait 5 "a second Ctrl+M to toggle the box back" eval '[ "$(window_checksum "$find")" = "$boxes" ]'
x11_keys Escape
x11_wait 10 "Escape to hide Find" x11_no_window "Find"

# Octans never rises north of the tropics, Polaris never south of the
# equator: one of them stands below the home location's horizon.
below_horizon_question() {
  local name
  for name in octans polaris; do
    find_dialog
    x11_text "$name"
    x11_keys Return
    if x11_wait_quietly 5 x11_window_shown "Orvanta"; then
      return 0
    fi
    x11_wait 10 "the sky to stay still after finding $name" sky_stays_still
  done
  return 1
}
before=$(sky_checksum)
below_horizon_question || x11_fail "neither Octans nor Polaris asked about the horizon"
before=$(sky_checksum)
question=$(x11_dialog "Orvanta")
x11_wait 5 "the question above the sky window" x11_above "$question" "$sky"
x11_screenshot below-horizon-question.png
read -r width height <<<"$(x11_size "$sky")"
x11_click "$sky" $((width / 2)) $((height / 2))
if x11_wait_quietly 1 x11_is_active "$sky"; then
  x11_fail "a click on the sky window activated it while the question was up"
fi
[ "$(sky_checksum)" = "$before" ] || x11_fail "the sky changed while the question was up"
x11_keys Escape
x11_wait 10 "the question to close with Escape" x11_no_window "Orvanta"
x11_wait 10 "Find to stay open after Cancel" x11_window_shown "Find"
x11_close "$find"
x11_wait 10 "Find to close" x11_no_window "Find"
x11_wait 10 "the sky window to be active" x11_is_active "$sky"

# Go To: Centre at once leaves the view where it is. The fields hold the
# gaze to a hundredth of a minute, so the stars may shift by a small part
# of a pixel: no more than a few pixels may change clearly.
sky_picture goto-before.png
before=$(sky_checksum)
x11_keys ctrl+u
goto=$(x11_dialog "Go To")
x11_wait 5 "Go To above the sky window" x11_above "$goto" "$sky"
x11_screenshot goto-opened.png
x11_keys Return
x11_wait 10 "Go To to close after Centre" x11_no_window "Go To"
x11_wait 10 "the sky to stay still after Centre" sky_stays_still
sky_close_to goto-before.png || x11_fail "Centre at once moved the view"

# Typed with Tab between the four fields: the Orion Nebula.
# goto_orion_nebula [SHOT]: Ctrl+U, then 5 35.3 and -5 23 typed with Tab
# between the fields (SHOT: a screenshot of them) and Return; when the
# nebula stands below the horizon, Hide (Return) answers the question.
goto_orion_nebula() {
  x11_keys ctrl+u
  goto=$(x11_dialog "Go To")
  x11_text 5
  x11_keys Tab
  x11_text 35.3
  x11_keys Tab
  x11_keys minus
  x11_text 5
  x11_keys Tab
  x11_text 23
  [ -z "${1:-}" ] || x11_screenshot "$1"
  x11_keys Return
  if x11_wait_quietly 3 x11_window_shown "Orvanta"; then
    x11_dialog "Orvanta" >/dev/null
    x11_keys Return
  fi
  x11_wait 10 "Go To to close after going to the Orion Nebula" x11_no_window "Go To"
}
goto_orion_nebula goto-typed.png
x11_wait 10 "the sky to change after Go To" eval '[ "$(sky_checksum)" != "$before" ]'
x11_wait 10 "the sky to stay still on the Orion Nebula" sky_stays_still
x11_screenshot goto-orion-nebula.png

# Sirius found and selected, Ctrl+I opens its information window above the
# sky window, active; closing it activates the sky window again.
find_dialog
x11_text sirius
x11_keys Return
x11_wait 10 "Find to hide after finding Sirius again" x11_no_window "Find"
x11_keys ctrl+i
# info_window_shown: an information window is on the screen; sets info.
info_window_shown() {
  info=$(xdotool search --onlyvisible --name ' Info$' 2>/dev/null | head -n 1)
  [ -n "$info" ]
}
x11_wait 30 "Ctrl+I to open an information window" info_window_shown
x11_wait 10 "the information window to be active" x11_is_active "$info"
x11_wait 5 "the information window above the sky window" x11_above "$info" "$sky"
x11_screenshot info-window.png

# The sky window made smaller and the information window set beside it, so
# that each stays in sight whichever is active. The window's time, and its
# rise and set times, as they show.
xdotool windowsize "$sky" 800 660 windowmove "$sky" 0 30
xdotool windowmove "$info" 830 300
x11_wait 5 "the windows side by side" eval \
  '[ "$(x11_origin "$info" | cut -d" " -f1)" -ge 820 ] && [ "$(x11_size "$sky" | cut -d" " -f1)" -le 800 ]'
still_sky_middle "$sky"
info_times() { region_checksum "$info" 75 94 171 76; }
# The viewport's top-left corner in the window's client area.
VIEWPORT_LEFT=253
VIEWPORT_TOP=146
# red_pixels WINDOW X Y WIDTH HEIGHT: how many pixels of that part of the
# window's client area are clearly red, as selected objects' labels are.
red_pixels() {
  local origin
  read -r -a origin <<<"$(x11_origin "$1")"
  import -window root -crop "$4x$5+$((origin[0] + $2))+$((origin[1] + $3))" -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 > 150 && $4 < 80 && $5 < 80 { n++ } END { print n + 0 }'
}
opened_times=$(info_times)

# The sky's time set a month on, when Sirius still stands high at the home
# place; then the sky's time pane dragged onto the information window gives
# the window that time: its time and its rise and set times change.
set_julian_day "$sky" 2451575.5
read -r -a sky_origin <<<"$(x11_origin "$sky")"
read -r _ sky_height <<<"$(x11_size "$sky")"
drag_from $((sky_origin[0] + 150)) $((sky_origin[1] + sky_height - 8)) "$info"
x11_wait 10 "the dropped time in the information window" eval '[ "$(info_times)" != "$opened_times" ]'
# The viewport stays locked on Sirius as its sky turns: Sirius's red label
# stands just right of the viewport's centre.
x11_wait 10 "Sirius's label beside the viewport's centre" eval \
  '[ "$(red_pixels "$info" $((VIEWPORT_LEFT + 89)) $((VIEWPORT_TOP + 63)) 40 16)" -ge 20 ]'
x11_screenshot info-time-dropped.png

# The sky turned to the Orion Nebula, then the window's centre button
# dragged onto the sky window centres Sirius there.
xdotool windowactivate --sync "$sky"
goto_orion_nebula
x11_wait 10 "the sky to stay still on the Orion Nebula again" sky_stays_still
before=$(sky_checksum)
xdotool windowactivate --sync "$info"
x11_wait 5 "the information window active again" x11_is_active "$info"
read -r -a info_origin <<<"$(x11_origin "$info")"
drag_from $((info_origin[0] + 25)) $((info_origin[1] + 22)) "$sky"
x11_wait 10 "the sky to change after the centre button's drop" eval '[ "$(sky_checksum)" != "$before" ]'
x11_wait 10 "the sky to stay still on Sirius" sky_stays_still
x11_screenshot sirius-centred-by-drop.png
x11_close "$info"
x11_wait 10 "the information window to close" eval '! x11_is_viewable "$info"'
x11_wait 10 "the sky window to be active after the information window closed" x11_is_active "$sky"

program_quit_without_saving orvanta
