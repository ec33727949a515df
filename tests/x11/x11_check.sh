# Helpers for the X11 checks, sourced by run_check.sh before the check itself.
# A check starts real programs under the window manager, drives them with
# synthetic input through the X server (xdotool, which uses XTest) and reads
# the outcome from what the program prints or from the screen's pixels. Every
# wait is a poll against a time limit; nothing sleeps a fixed time.

# The pause between two polls. A poll starts a program or two (xdotool,
# import, python3), so polling faster takes processor time from the programs
# under test and from the tests beside the check on a small machine.
X11_POLL_SECONDS=0.1

# Every time limit of a wait is stretched by this factor: a limit guards
# against a hang, never judges speed, and a loaded machine running the
# sanitizer build may be many times slower than an idle one. A wait that
# succeeds ends at once, so the factor costs nothing when the check passes.
X11_TIME_FACTOR=${X11_TIME_FACTOR:-4}

# x11_deadline SECONDS: the value of $SECONDS at which a wait of that many
# seconds, stretched, runs out.
x11_deadline() {
  echo $((SECONDS + $1 * X11_TIME_FACTOR))
}

X11_PIDS=()
declare -A X11_PID_OF=()

x11_stop_programs() {
  local pid
  for pid in "${X11_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${X11_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  X11_PIDS=()
declare -A X11_PID_OF=()
}

# Chains the program stop before whatever EXIT trap the runner set.
trap 'x11_stop_programs; ${X11_SERVER_PIDS:+x11_server_stop}' EXIT

# x11_fail MESSAGE: reports the failure with the programs' output and a
# screenshot of the whole screen in the check's work folder.
x11_fail() {
  echo "x11 check failed: $*" >&2
  import -window root "$X11_WORK/failure.png" 2>/dev/null &&
    echo "screen at the failure: $X11_WORK/failure.png" >&2
  local log
  for log in "$X11_WORK"/*.log; do
    [ -e "$log" ] || continue
    echo "--- $(basename "$log") (last 40 lines)" >&2
    tail -n 40 "$log" >&2
  done
  exit 1
}

# x11_launch NAME PROGRAM [ARGS...]: starts PROGRAM from the build's bin folder
# (or a path) with its output in $X11_WORK/NAME.log.
x11_launch() {
  local name=$1 program=$2
  shift 2
  [[ $program == */* ]] || program="$X11_BIN/$program"
  "$program" "$@" >"$X11_WORK/$name.log" 2>&1 &
  X11_PIDS+=($!)
  X11_PID_OF[$name]=$!
}

# x11_wait_exit NAME [SECONDS]: waits for program NAME to end and sets
# X11_STATUS to its exit status. (Not in a command substitution: only this
# shell can collect its programs' status.)
x11_wait_exit() {
  x11_wait "${2:-10}" "$1 to end" x11_ended "$1"
  X11_STATUS=0
  wait "${X11_PID_OF[$1]}" || X11_STATUS=$?
}

# x11_wait SECONDS DESCRIPTION COMMAND [ARGS...]: polls COMMAND until it
# succeeds; fails the check with DESCRIPTION when the time runs out.
x11_wait() {
  local seconds=$1 description=$2
  shift 2
  local deadline
  deadline=$(x11_deadline "$seconds")
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || x11_fail "timed out after $((seconds * X11_TIME_FACTOR))s waiting for: $description"
    sleep "$X11_POLL_SECONDS"
  done
}

# x11_window TITLE [SECONDS]: waits for a visible window whose whole title is
# TITLE (a regular expression) and prints its id.
x11_window() {
  local title=$1 seconds=${2:-10} id
  local deadline
  deadline=$(x11_deadline "$seconds")
  # One search a poll: a search can fail while windows come and go (a window
  # destroyed between listing and querying it), so only its answer counts.
  while :; do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    [ "$SECONDS" -lt "$deadline" ] || x11_fail "timed out after $((seconds * X11_TIME_FACTOR))s waiting for: a window titled '$title'"
    sleep "$X11_POLL_SECONDS"
  done
}

# x11_no_window TITLE: succeeds while no visible window has that title.
x11_no_window() {
  ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1
}

# x11_output_has NAME REGEX: succeeds when program NAME has printed a line
# matching REGEX (extended).
x11_output_has() {
  grep -E -q -- "$2" "$X11_WORK/$1.log"
}

# x11_wait_output NAME REGEX [SECONDS]
x11_wait_output() {
  x11_wait "${3:-10}" "$1 to print /$2/" x11_output_has "$1" "$2"
}

# x11_active: the id of the active window.
x11_active() {
  xdotool getactivewindow 2>/dev/null
}

# x11_is_active WINDOW
x11_is_active() {
  [ "$(x11_active)" = "$1" ]
}

# x11_above UPPER LOWER: succeeds when window UPPER is stacked above LOWER in
# the window manager's stacking list.
x11_above() {
  local list upper=-1 lower=-1 index=0 id
  list=$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
  for id in $list; do
    [ $((id)) -eq $(($1)) ] && upper=$index
    [ $((id)) -eq $(($2)) ] && lower=$index
    index=$((index + 1))
  done
  [ "$upper" -ge 0 ] && [ "$lower" -ge 0 ] && [ "$upper" -gt "$lower" ]
}

# x11_click WINDOW X Y [BUTTON]: moves the pointer to (X, Y) inside WINDOW and
# clicks there.
x11_click() {
  # From the screen's corner first: waiting for a move to where the pointer
  # already is would wait for motion that never comes.
  xdotool mousemove 0 0 mousemove --sync --window "$1" "$2" "$3" click "${4:-1}"
}

# x11_close WINDOW: asks the window manager to close WINDOW, as its close box
# does (Alt+F4 is openbox's close key for the active window).
x11_close() {
  xdotool windowactivate --sync "$1" key --clearmodifiers alt+F4
}

# x11_running NAME: succeeds while the program launched as NAME runs;
# x11_ended NAME: succeeds once it has ended.
x11_running() {
  local pid=${X11_PID_OF[$1]:-}
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && ! [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ]
}

x11_ended() {
  ! x11_running "$1"
}

# x11_keys KEY...: types keys (xdotool names: Return, Tab, Escape, a, ctrl+w)
# into whatever has the keyboard focus.
x11_keys() {
  xdotool key --delay 30 "$@"
}

# x11_text TEXT: types TEXT into whatever has the keyboard focus.
x11_text() {
  xdotool type --delay 30 "$1"
}

# x11_origin WINDOW: prints the window's top-left corner on the screen, "X Y".
# (xwininfo's absolute position: xdotool's adds the window manager's frame
# offset a second time.)
x11_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

# x11_pixel WINDOW X Y: prints the colour the screen shows at (X, Y) inside
# WINDOW, as "R G B" (0 to 255), read from the screen, not from the program.
x11_pixel() {
  local origin
  read -r -a origin <<<"$(x11_origin "$1")"
  import -window root -crop "1x1+$((origin[0] + $2))+$((origin[1] + $3))" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# x11_screenshot FILE: the whole screen as a PNG in the check's work folder.
x11_screenshot() {
  import -window root "$X11_WORK/$1"
}

# x11_is_viewable WINDOW: succeeds while WINDOW is mapped and shown.
x11_is_viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'
}

# x11_click_title WINDOW: clicks the window manager's title bar above WINDOW's
# client area, a press that reaches the window manager only.
x11_click_title() {
  local origin
  read -r -a origin <<<"$(x11_origin "$1")"
  xdotool mousemove --sync $((origin[0] + 60)) $((origin[1] - 8)) click 1
}

# x11_centred_on WINDOW OTHER: succeeds when the centres of the two windows'
# client areas lie within 2 pixels of each other.
x11_centred_on() {
  local X Y WIDTH HEIGHT x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$((X + WIDTH / 2)) y=$((Y + HEIGHT / 2))
  eval "$(xdotool getwindowgeometry --shell "$2")"
  x=$((x - X - WIDTH / 2)) y=$((y - Y - HEIGHT / 2))
  [ "${x#-}" -le 2 ] && [ "${y#-}" -le 2 ]
}
