# Helpers of the checks that drive the program itself, sourced by each of
# them. The program runs with fresh user folders in the check's work folder,
# so that it starts as for a new user and its files stay there.

# A program held by a modal dialog when a check fails is stopped at once.
trap 'kill -KILL "${X11_PIDS[@]}" 2>/dev/null || true; x11_stop_programs; ${X11_SERVER_PIDS:+x11_server_stop}' EXIT

export XDG_CONFIG_HOME=$X11_WORK/config
export XDG_CACHE_HOME=$X11_WORK/cache
export XDG_DATA_HOME=$X11_WORK/data
export XDG_RUNTIME_DIR=$X11_WORK/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# The preferences file a run leaves behind.
PROGRAM_PREFERENCES="$XDG_CONFIG_HOME/orvanta/Prefs/OV Meridane Prefs"

# program_start NAME [ARGS...]: starts the program as NAME in the check's
# work folder and waits for its first sky window to be shown and active;
# sets PROGRAM_WINDOW to its id. TITLE_OF_FIRST (default "Orvanta -
# untitled") names that window. (Not in a command substitution: the program
# must stay this shell's child.)
program_start() {
  local name=$1
  shift
  cd "$X11_WORK"
  x11_launch "$name" orvanta "$@"
  program_answer_home_question
  PROGRAM_WINDOW=$(x11_window "${TITLE_OF_FIRST:-Orvanta - untitled}" 90)
  x11_wait 10 "the sky window to be active" x11_is_active "$PROGRAM_WINDOW"
}

# program_answer_home_question: a first start on empty user folders asks
# for the home location before its sky window opens; Return takes the place
# the dialog offers, which the program stores. Nothing once the sky window
# shows.
program_answer_home_question() {
  local deadline id
  deadline=$(x11_deadline 90)
  while x11_no_window "${TITLE_OF_FIRST:-Orvanta - untitled}"; do
    id=$(xdotool search --onlyvisible --name '^Home Location$' 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      x11_wait 10 "the Home Location dialog to be active" x11_is_active "$id"
      x11_keys Return
      return
    fi
    [ "$SECONDS" -lt "$deadline" ] || return 0
    sleep "$X11_POLL_SECONDS"
  done
}

# program_start_sky_and_palette: starts the program as orvanta and names its
# sky window (sky), the Tools palette (palette) and the sky window's size
# (width, height).
program_start_sky_and_palette() {
  program_start orvanta
  sky=$PROGRAM_WINDOW
  palette=$(x11_window "Tools" 30)
  read -r width height <<<"$(x11_size "$sky")"
}

# program_quit NAME: Quit from the keyboard; the program must end with 0.
program_quit() {
  x11_keys ctrl+q
  x11_wait_exit "$1" 30
  [ "$X11_STATUS" -eq 0 ] || x11_fail "$1 ended with status $X11_STATUS"
}

# menu_command MENU ITEM...: chooses a menu item from the keyboard: Alt with
# the menu's underlined letter, then the item's letters (a submenu's, then
# its item's).
menu_command() {
  x11_keys "alt+$1"
  shift
  [ $# -eq 0 ] || x11_keys "$@"
}

# screen_mean X Y WIDTH HEIGHT: the mean brightness (0 to 255) of a screen
# rectangle.
screen_mean() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 -colorspace Gray -format '%[fx:int(255*mean)]' info:
}

# x11_size WINDOW: prints the window's width and height, "W H".
x11_size() {
  xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}'
}

# window_frame WINDOW: prints the window's whole frame on the screen, the
# window manager's included, as "LEFT TOP RIGHT BOTTOM".
window_frame() {
  local origin size extents
  read -r -a origin <<<"$(x11_origin "$1")"
  read -r -a size <<<"$(x11_size "$1")"
  read -r -a extents <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo $((origin[0] - extents[0])) $((origin[1] - extents[2])) \
    $((origin[0] + size[0] + extents[1])) $((origin[1] + size[1] + extents[3]))
}

# palette_clear_of_bars PALETTE SKY BARS WHEN: fails the check when the
# palette's whole frame intersects the sky window's menu bar and toolbar,
# the top BARS pixels of its client area; WHEN names the moment.
palette_clear_of_bars() {
  local palette=$1 sky=$2 bars=$3 frame sky_origin sky_size
  x11_wait 5 "the palette's frame $4" eval 'xprop -id "$palette" _NET_FRAME_EXTENTS | grep -q ='
  read -r -a frame <<<"$(window_frame "$palette")"
  read -r -a sky_origin <<<"$(x11_origin "$sky")"
  read -r -a sky_size <<<"$(x11_size "$sky")"
  if [ "${frame[0]}" -lt $((sky_origin[0] + sky_size[0])) ] && [ "${frame[2]}" -gt "${sky_origin[0]}" ] &&
    [ "${frame[1]}" -lt $((sky_origin[1] + bars)) ] && [ "${frame[3]}" -gt "${sky_origin[1]}" ]; then
    x11_fail "the palette's frame ${frame[*]} covers the sky window's menu bar or toolbar at ${sky_origin[*]} (width ${sky_size[0]}) $4"
  fi
}

# region_checksum WINDOW X Y WIDTH HEIGHT: a checksum of what the screen
# shows in that rectangle of the window's client area.
region_checksum() {
  local origin
  read -r -a origin <<<"$(x11_origin "$1")"
  import -window root -crop "$4x$5+$((origin[0] + $2))+$((origin[1] + $3))" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# window_checksum WINDOW: a checksum of the window's whole client area.
window_checksum() {
  local size
  read -r -a size <<<"$(x11_size "$1")"
  region_checksum "$1" 0 0 "${size[0]}" "${size[1]}"
}

# x11_dialog TITLE: waits for the dialog TITLE to come up active, prints its
# id.
x11_dialog() {
  local id
  id=$(x11_window "$1")
  x11_wait 5 "the dialog '$1' to be active" x11_is_active "$id"
  echo "$id"
}

# popup_shown MAX_WIDTH MIN_HEIGHT MAX_HEIGHT: a top-level window of the
# program of that size (a tool tip, a menu) is up.
popup_shown() {
  xwininfo -root -children | awk -v w="$1" -v lo="$2" -v hi="$3" '/"orvanta": \("orvanta"/ {
    split($5, size, "+"); split(size[1], wh, "x"); if (wh[1] < w && wh[2] >= lo && wh[2] <= hi) found = 1 }
    END { exit !found }'
}

# x11_wait_quietly SECONDS COMMAND [ARGS...]: polls COMMAND until it
# succeeds; fails (without failing the check) when the time runs out.
x11_wait_quietly() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep "$X11_POLL_SECONDS"
  done
}

# program_quit_without_saving NAME: Quit from the keyboard, answering each
# save question with Don't Save; the program must end with 0.
program_quit_without_saving() {
  x11_keys ctrl+q
  local deadline question
  deadline=$(x11_deadline 30)
  while x11_running "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || x11_fail "timed out after $((30 * X11_TIME_FACTOR))s waiting for $1 to quit"
    question=$(xdotool search --onlyvisible --name '^Orvanta$' 2>/dev/null | head -n 1) || true
    if [ -n "$question" ]; then
      x11_click "$question" 55 96
      x11_wait 5 "the save question to close" eval '! x11_is_viewable "$question"'
    fi
    sleep "$X11_POLL_SECONDS"
  done
  x11_wait_exit "$1" 5
  [ "$X11_STATUS" -eq 0 ] || x11_fail "$1 ended with status $X11_STATUS"
}

# The menu items the checks choose, by their underlined letters.
close_document() { menu_command f c; }
chart_view() { menu_command s h; }
scroll_bars() { menu_command w l; }

# scroll_down WINDOW: a click on the vertical scroll bar's down arrow, just
# above the status strip at the window's bottom: the gaze turns down, an
# undoable change of the document.
scroll_down() {
  local size
  read -r -a size <<<"$(x11_size "$1")"
  x11_click "$1" $((size[0] - 7)) $((size[1] - 16 - 6))
}

# sky_stays_still: succeeds once the check's sky_checksum gives the same
# answer twice in a row, polled with x11_wait after the time is stopped.
SKY_STILL_CHECKSUM=""
sky_stays_still() {
  local now
  now=$(sky_checksum)
  [ "$now" = "$SKY_STILL_CHECKSUM" ] && return 0
  SKY_STILL_CHECKSUM=$now
  return 1
}

# still_sky_middle WINDOW: stops the time (Chart View on, then off) in the
# window, made active first so that the menu keys reach its menu bar and no
# other window (in a window without one, Alt+S is a sky view's S key), so
# that only what the check does moves the sky; then waits until the middle
# of the window's client area (half its width and height) stays still; from
# then on sky_checksum reads that middle.
still_sky_middle() {
  local size
  read -r -a size <<<"$(x11_size "$1")"
  SKY_MIDDLE=("$1" $((size[0] / 4)) $((size[1] / 4)) $((size[0] / 2)) $((size[1] / 2)))
  sky_checksum() { region_checksum "${SKY_MIDDLE[@]}"; }
  xdotool windowactivate --sync "$1"
  x11_wait 5 "the window to be active for its menu keys" x11_is_active "$1"
  chart_view
  chart_view
  x11_wait 10 "the sky to stay still" sky_stays_still
}

# set_julian_day SKY DAY: the sky window's time, through the Time palette's
# Julian-date dialog; then waits for the sky's middle to stay still.
set_julian_day() {
  xdotool windowactivate --sync "$1"
  x11_wait 5 "the sky window active" x11_is_active "$1"
  x11_click "$(x11_window "Time")" 46 48
  x11_dialog "Julian Date" >/dev/null
  x11_text "$2"
  x11_keys Return
  x11_wait 10 "the Julian-date dialog to close" x11_no_window "Julian Date"
  x11_wait 10 "the sky to stay still at the new time" sky_stays_still
}

# sky_picture FILE: the still sky's middle as a PNG in the work folder.
sky_picture() {
  local origin
  read -r -a origin <<<"$(x11_origin "${SKY_MIDDLE[0]}")"
  import -window root -crop "${SKY_MIDDLE[3]}x${SKY_MIDDLE[4]}+$((origin[0] + SKY_MIDDLE[1]))+$((origin[1] + SKY_MIDDLE[2]))" \
    +repage "$1"
}

# sky_close_to FILE [FUZZ]: the sky's middle now differs from the picture
# FILE (made by sky_picture) in no more than 50 pixels changed by more than
# FUZZ (default 25%); a redraw of what a window covered, or a move by a part
# of a pixel, changes a few. A small FUZZ also counts faint stars.
sky_close_to() {
  sky_picture "${1%.png}-now.png"
  local changed
  changed=$(compare -metric AE -fuzz "${2:-25%}" "$1" "${1%.png}-now.png" null: 2>&1 || true)
  [ "${changed%%.*}" -le 50 ]
}

# drag_from X Y TARGET [READY...]: presses at the screen point (X, Y), moves to
# the middle of the TARGET window and releases there; with READY, a
# command, not before it succeeds (a target in another process answers the
# drag's moves late on a busy machine, and a release before its answer drops
# nothing).
drag_from() {
  local origin size
  read -r -a origin <<<"$(x11_origin "$3")"
  read -r -a size <<<"$(x11_size "$3")"
  local tx=$((origin[0] + size[0] / 2)) ty=$((origin[1] + size[1] / 2))
  xdotool mousemove --sync "$1" "$2" mousedown 1
  xdotool mousemove_relative --sync 12 -12
  xdotool mousemove --sync $((($1 + tx) / 2)) $((ty - 20))
  xdotool mousemove --sync "$tx" "$ty"
  local step
  for step in 5 10 15; do
    xdotool mousemove --sync $((tx + step)) $((ty + step))
  done
  if [ $# -gt 3 ]; then
    x11_wait 10 "the drop target to accept the drag" "${@:4}"
  fi
  xdotool mouseup 1
}
