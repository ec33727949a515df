# Helpers of the sky document demo's checks, sourced by each of them. The
# demo prints a line for each document's window and sky whenever they
# change ('window "TITLE": kind Sky_, content LEFT TOP WIDTH HEIGHT, mode M,
# ...' followed by 'sky: JD ..., gaze ALT AZ, ...'); the helpers read the
# last of them.

# A demo held by a modal dialog when a check fails is stopped at once.
trap 'kill -KILL "${X11_PIDS[@]}" 2>/dev/null || true; x11_stop_programs; ${X11_SERVER_PIDS:+x11_server_stop}' EXIT

export XDG_RUNTIME_DIR=$X11_WORK/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# demo_start [ARGS...]: starts the demo as "demo" in the check's work folder
# and waits until its first window is drawn.
demo_start() {
  cd "$X11_WORK"
  x11_launch demo sky_document_demo "$@"
  x11_wait_output demo "^ready" 60
}

# window_line TITLE: the last line the demo printed about the window TITLE.
window_line() {
  grep -F "window \"$1\": " "$X11_WORK/demo.log" | tail -n 1
}

# sky_line TITLE: the last sky line of the document whose window is TITLE.
sky_line() {
  awk -v title="window \"$1\": " 'index($0, title) == 1 { mine = 1; next }
    /^window "/ { mine = 0 } /^sky: / && mine { line = $0 } END { print line }' "$X11_WORK/demo.log"
}

# item LINE NAME: the value after "NAME " in a printed line, up to its comma.
item() {
  sed -n "s/.*[:,] $2 \([^,]*\).*/\1/p" <<<"$1"
}

# window_has TITLE REGEX: the window's last line matches REGEX.
window_has() {
  window_line "$1" | grep -E -q -- "$2"
}

# screen_mean X Y WIDTH HEIGHT: the mean brightness (0 to 255) of a screen
# rectangle.
screen_mean() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 -colorspace Gray -format '%[fx:int(255*mean)]' info:
}

# net_state WINDOW: the window's _NET_WM_STATE atoms.
net_state() {
  xprop -id "$1" _NET_WM_STATE
}

# x11_size WINDOW: prints the window's width and height, "W H".
x11_size() {
  xwininfo -id "$1" | awk '/^  Width:/{w=$2} /^  Height:/{h=$2} END{print w, h}'
}

# x11_dialog TITLE: waits for the dialog TITLE to come up active, prints its
# id.
x11_dialog() {
  local id
  id=$(x11_window "$1")
  x11_wait 5 "the dialog '$1' to be active" x11_is_active "$id"
  echo "$id"
}
