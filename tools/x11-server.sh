# Sourced by the test command and by the X11 checks: starts a private X server
# (Xvfb on a free display number) with the openbox window manager, and stops
# both again. Only the processes started here are ever stopped.
#
#   x11_server_start   sets DISPLAY and ORVANTA_X11_DISPLAY, X11_SERVER_PIDS
#   x11_server_stop    stops the window manager and the server

x11_server_start() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fd_file" 2>/dev/null &
  local server_pid=$!
  local waited=0
  while [ ! -s "$fd_file" ]; do
    if ! kill -0 "$server_pid" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "x11: the X server did not start" >&2
      rm -f "$fd_file"
      return 1
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
  export DISPLAY=":$(tr -d '\n' <"$fd_file")"
  export ORVANTA_X11_DISPLAY="$DISPLAY"
  rm -f "$fd_file"
  openbox --sm-disable >/dev/null 2>&1 &
  local manager_pid=$!
  X11_SERVER_PIDS="$manager_pid $server_pid"
  waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$manager_pid" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "x11: the window manager did not start" >&2
      x11_server_stop
      return 1
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
}

x11_server_stop() {
  local pid
  for pid in ${X11_SERVER_PIDS:-}; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in ${X11_SERVER_PIDS:-}; do
    wait "$pid" 2>/dev/null || true
  done
  X11_SERVER_PIDS=""
}
