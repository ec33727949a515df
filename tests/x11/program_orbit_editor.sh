# The orbit editor in the program as a new user meets it: the Planets
# palette (Window > Planets), the Earth's row chosen and Add: the editor of a
# new body opens above the sky window, active, with the
# keyboard in its name field, so that typing "ISS" names it and its title
# follows. On its elements page the kind "Artificial Satellite", the style
# "NASA Two Line" and the ISS lines typed and read by "Set Elements"; Save
# closes it and the sky window is active again. A second Add: a 24 x 24
# picture copied in another program and pasted into the surface picture
# shows the warning, modal over the editor until "OK"; that editor is
# cancelled. At 2004-01-05 12:28 UT (Julian day 2453010.01944) the
# satellite's label is in the sky, and after Quit, Save (the planet file
# named "My Bodies") and a new start "ISS" is listed under the Earth. The
# screenshots of each stage stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

# The Planets palette's list: rows 13 pixels high from 25 down, the Earth
# the fourth; Add at the bottom-left corner, 11 pixels above the bottom.
LIST_TOP=25
ROW_HEIGHT=13
EARTH_ROW=4
ADD_X=22
ADD_FROM_BOTTOM=11
# The editor's client area: the index tab's row of tabs, the kind popup
# and the name field on the first page, the style popup on the second, the
# two-line pane's fields and button, the surface page's first Paste, Save.
TAB_Y=245
ELEMENTS_TAB_X=130
SURFACE_TAB_X=365
KIND_X=250 KIND_Y=279
STYLE_X=200 STYLE_Y=269
LINE_ONE_X=300 LINE_ONE_Y=318
LINE_TWO_X=300 LINE_TWO_Y=368
SET_ELEMENTS_X=527 SET_ELEMENTS_Y=402
PASTE_X=130 PASTE_Y=425
SAVE_X=562 SAVE_Y=510
ISS_LINE_ONE="1 25544U 98067A   04005.51955591  .00019728  00000-0  19085-3 0  9701"
ISS_LINE_TWO="2 25544  51.6297  78.4979 0006431 344.6528 119.5204 15.66405366292649"

program_start orvanta
sky=$PROGRAM_WINDOW

# x11_window_shown TITLE: a window of that title is on the screen.
x11_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

# open_planets: Window > Planets with the mouse, unless the palette is
# shown already; sets planets.
open_planets() {
  planets=$(xdotool search --onlyvisible --name '^Planets$' 2>/dev/null | head -n 1) || true
  [ -z "$planets" ] || return 0
  x11_click "$sky" 346 7
  x11_wait 5 "the Window menu" popup_shown 600 60 2000
  x11_click "$sky" 361 73
  planets=$(x11_window "Planets" 10)
  x11_wait 5 "the Planets palette above the sky window" x11_above "$planets" "$sky"
}

# add_under_earth: the Earth's row, then Add; sets editor to the new
# editor, "Untitled Object".
add_under_earth() {
  local size
  read -r -a size <<<"$(x11_size "$planets")"
  x11_click "$planets" 40 $((LIST_TOP + (EARTH_ROW - 1) * ROW_HEIGHT + 6))
  x11_click "$planets" "$ADD_X" $((size[1] - ADD_FROM_BOTTOM))
  editor=$(x11_window "Untitled Object" 30)
}

# choose_in_popup X Y TEXT: opens the editor's popup at the point and picks
# the item that starts with TEXT from the keyboard.
choose_in_popup() {
  x11_click "$editor" "$1" "$2"
  x11_wait 5 "the popup's list" popup_shown 400 40 400
  x11_text "$3"
  x11_keys Return
}

# type_line X Y TEXT: the field at the point emptied and the text typed.
type_line() {
  x11_click "$editor" "$1" "$2"
  x11_keys ctrl+a BackSpace
  x11_text "$3"
}

open_planets
add_under_earth
x11_wait 10 "the editor active" x11_is_active "$editor"
x11_wait 5 "the editor above the sky window" x11_above "$editor" "$sky"
x11_screenshot editor-opened.png

# The keyboard is in the name field, its text selected: the title follows.
x11_text "ISS"
editor=$(x11_window "ISS" 10)
choose_in_popup "$KIND_X" "$KIND_Y" "Art"
x11_screenshot editor-satellite.png
x11_click "$editor" "$ELEMENTS_TAB_X" "$TAB_Y"
choose_in_popup "$STYLE_X" "$STYLE_Y" "NASA"
type_line "$LINE_ONE_X" "$LINE_ONE_Y" "$ISS_LINE_ONE"
type_line "$LINE_TWO_X" "$LINE_TWO_Y" "$ISS_LINE_TWO"
x11_click "$editor" "$SET_ELEMENTS_X" "$SET_ELEMENTS_Y"
x11_screenshot editor-two-line.png
x11_click "$editor" "$SAVE_X" "$SAVE_Y"
x11_wait 10 "the editor to close on Save" x11_no_window "ISS"
x11_wait 10 "the sky window active again" x11_is_active "$sky"
x11_screenshot editor-saved.png

# A picture too small for a surface: the warning, modal over the editor.
x11_launch clipboard clipboard_source image 24 24
x11_wait_output clipboard "^image on clipboard$" 30
open_planets
add_under_earth
x11_wait 10 "the second editor active" x11_is_active "$editor"
x11_click "$editor" "$SURFACE_TAB_X" "$TAB_Y"
x11_click "$editor" "$PASTE_X" "$PASTE_Y"
warning=$(x11_dialog "Orvanta")
x11_wait 5 "the warning above the editor" x11_above "$warning" "$editor"
x11_screenshot paste-warning.png
x11_click "$editor" 300 100
if x11_wait_quietly 1 x11_is_active "$editor"; then
  x11_fail "a click on the editor activated it while the warning was up"
fi
x11_keys Return
x11_wait 10 "the warning to close with OK" x11_no_window "Orvanta"
x11_wait 10 "the editor active again" x11_is_active "$editor"
kill "${X11_PID_OF[clipboard]}"
x11_keys Escape
x11_wait 10 "the second editor to close on Cancel" x11_no_window "Untitled Object"

# The satellite in the sky at 2004-01-05 12:28 UT.
still_sky_middle "$sky"
set_julian_day "$sky" 2453010.01944
x11_screenshot iss-in-sky.png
# A double click on its row (the Earth's second child) centres it; from
# the home place a new user is offered (latitude 0, longitude 0) it is then
# below the horizon, and the question is cancelled so that the document
# stays unchanged.
xdotool mousemove 0 0 mousemove --sync --window "$planets" 40 $((LIST_TOP + (EARTH_ROW + 1) * ROW_HEIGHT + 6)) \
  click --repeat 2 --delay 80 1
if x11_wait_quietly 3 x11_window_shown "Orvanta"; then
  x11_screenshot iss-below-horizon.png
  x11_keys Escape
  x11_wait 10 "the horizon question to close" x11_no_window "Orvanta"
else
  x11_wait 10 "the sky to stay still with the satellite centred" sky_stays_still
  x11_screenshot iss-centred.png
fi

# Quit, Save into "My Bodies", and a new start lists "ISS" under the Earth.
# The planet-database question is answered Save (the sky document is
# unchanged and asks nothing).
x11_keys ctrl+q
deadline=$(x11_deadline 60)
questions=0
while x11_running orvanta; do
  [ "$SECONDS" -lt "$deadline" ] || x11_fail "timed out waiting for orvanta to quit"
  if x11_window_shown "Name of planet file:"; then
    x11_screenshot planet-file-name.png
    x11_keys ctrl+a
    x11_text "My Bodies"
    x11_keys Return
    x11_wait 10 "the name dialog to close" x11_no_window "Name of planet file:"
  fi
  question=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n 1) || true
  if [ -n "$question" ]; then
    questions=$((questions + 1))
    x11_screenshot "quit-question-$questions.png"
    x11_keys Return
    x11_wait 5 "the question to close" eval '! x11_is_viewable "$question"'
  fi
  sleep "$X11_POLL_SECONDS"
done
x11_wait_exit orvanta 10
[ "$X11_STATUS" -eq 0 ] || x11_fail "orvanta ended with status $X11_STATUS"
ls "$XDG_CONFIG_HOME/orvanta/Orvanta Data/My Bodies.ssd" >/dev/null || x11_fail "no planet file written"

program_start orvanta-again
sky=$PROGRAM_WINDOW
open_planets
x11_screenshot planets-after-restart.png
program_quit_without_saving orvanta-again
