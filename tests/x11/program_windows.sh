# The program as a new user starts it under a window manager: the splash
# comes up centred, then one focused sky window "Orvanta - untitled" without
# the splash, its whole frame, caption included, on the screen. Help > About
# opens the About box above the sky window and a click in it closes it. A
# cursor resting over the sky, whose clock runs, is hidden until the mouse
# moves. A second start without a document says the program is already
# running and ends with 0. New opens a second sky window, also on the
# screen; minimising and restoring the first brings it back. Quit ends the
# program with 0 and leaves the preferences file. Screenshots of each stage
# (the Window menu open with both windows in it) stay in the check's work
# folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

# splash_id: the id of a shown window of the program of the splash's size.
splash_id() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^orvanta$' 2>/dev/null); do
    if [ "$(x11_size "$id" 2>/dev/null)" = "480 300" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# splash_seen: succeeds once the splash is up and its origin read, which it
# keeps in SPLASH_ORIGIN. A quick start shows the splash for a moment only:
# its id and its origin are read in one poll, and a splash gone in between
# is looked for again.
splash_seen() {
  local id
  id=$(splash_id) || return 1
  SPLASH_ORIGIN=$(x11_origin "$id" 2>/dev/null)
  [[ $SPLASH_ORIGIN =~ ^-?[0-9]+\ -?[0-9]+$ ]]
}

cd "$X11_WORK"
x11_launch orvanta orvanta
x11_wait 60 "the splash" splash_seen
x11_screenshot splash.png
read -r -a origin <<<"$SPLASH_ORIGIN"
[ $((origin[0] * 2 + 480 - screen_width)) -le 2 ] && [ $((screen_width - origin[0] * 2 - 480)) -le 2 ] &&
  [ $((origin[1] * 2 + 300 - screen_height)) -le 2 ] && [ $((screen_height - origin[1] * 2 - 300)) -le 2 ] ||
  x11_fail "the splash at ${origin[*]} is not centred on a screen of $screen_width x $screen_height"

program_answer_home_question
win=$(x11_window "Orvanta - untitled" 90)
x11_wait 10 "the sky window to be active" x11_is_active "$win"
x11_wait 10 "the splash to go" eval '! splash_id'
x11_screenshot sky-window.png

# caption_on_screen WINDOW WHAT: the window manager's whole frame around
# WINDOW, its title bar included, lies on the screen.
caption_on_screen() {
  local origin size extents
  read -r -a origin <<<"$(x11_origin "$1")"
  read -r -a size <<<"$(x11_size "$1")"
  read -r -a extents <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  local frame_left=$((origin[0] - extents[0])) frame_top=$((origin[1] - extents[2]))
  local frame_right=$((origin[0] + size[0] + extents[1])) frame_bottom=$((origin[1] + size[1] + extents[3]))
  [ "${extents[2]}" -gt 0 ] || x11_fail "$2 has no title bar: ${extents[*]}"
  [ "$frame_top" -ge 0 ] && [ "$frame_left" -ge 0 ] && [ "$frame_right" -le "$screen_width" ] &&
    [ "$frame_bottom" -le "$screen_height" ] ||
    x11_fail "$2's frame $frame_left $frame_top $frame_right $frame_bottom is not on the screen"
}
x11_wait 5 "the sky window's frame" eval 'xprop -id "$win" _NET_FRAME_EXTENTS | grep -q ='
caption_on_screen "$win" "the first window"

# Help > About: the About box above the sky window; a click on it, away
# from its button, closes it.
menu_command h a
about=""
x11_wait 10 "the About box" splash_id
about=$(splash_id)
x11_wait 5 "the About box above the sky window" x11_above "$about" "$win"
x11_screenshot about.png
x11_click "$about" 40 40
x11_wait 10 "the About box to close" eval '! splash_id'
x11_wait 5 "the sky window active again" x11_is_active "$win"

# The clock runs in real time and redraws the sky: a cursor resting over it
# is hidden, and shown again as soon as the mouse moves.
cursor_shown() {
  "$X11_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/cursor_shown.py"
}
cursor_hidden() {
  "$X11_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/cursor_shown.py"
  [ $? -eq 1 ]
}
read -r width height <<<"$(x11_size "$win")"
xdotool mousemove --window "$win" $((width / 2)) $((height / 2))
x11_wait 5 "the cursor over the sky" cursor_shown
x11_wait 15 "the resting cursor to be hidden while the clock runs" cursor_hidden
xdotool mousemove --window "$win" $((width / 2 + 40)) $((height / 2 + 30))
x11_wait 5 "the cursor back once the mouse moved" cursor_shown

# A second start without a document finds this one running.
x11_launch second orvanta
x11_wait_exit second 60
[ "$X11_STATUS" -eq 0 ] || x11_fail "the second start ended with status $X11_STATUS"
x11_output_has second "^Orvanta is already running\.$" || x11_fail "the second start did not say it found the program running"

x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled1" 30)
x11_wait 5 "the second window to be active" x11_is_active "$second"
x11_wait 5 "the second window's frame" eval 'xprop -id "$second" _NET_FRAME_EXTENTS | grep -q ='
caption_on_screen "$second" "the second window"
menu_command w
x11_wait 5 "the Window menu" popup_shown 600 60 2000
x11_screenshot window-menu.png
x11_keys Escape

xdotool windowminimize "$win"
x11_wait 5 "the first window minimised" eval '! x11_is_viewable "$win"'
xdotool windowactivate "$win"
x11_wait 5 "the first window back" x11_is_viewable "$win"

program_quit orvanta
[ -s "$PROGRAM_PREFERENCES" ] || x11_fail "Quit left no preferences file: $(ls -R "$XDG_CONFIG_HOME")"
