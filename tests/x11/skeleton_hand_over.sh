# A file handed over again to the running skeleton program brings its one
# window to the front; no second window opens on it.
export XDG_RUNTIME_DIR=$X11_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
handed=$X11_WORK/Handed.ovf
other=$X11_WORK/Other.ovf
printf 'Handed over\n' >"$handed"
printf 'Another file\n' >"$other"

# second_start FILE: starts the program again with FILE; it must hand the
# file over and end.
second_start() {
  timeout 10 "$X11_BIN/skeleton_app" "$1" >>"$X11_WORK/second.log" 2>&1 ||
    x11_fail "a second start with $1 did not hand it over"
}

count_windows() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

x11_launch first skeleton_app "$handed"
handed_window=$(x11_window 'Handed.ovf')
second_start "$handed"
second_start "$handed"
# Requests run in order: once the other file's window is up, both earlier
# requests have run.
second_start "$other"
other_window=$(x11_window 'Other.ovf')
x11_wait 5 "the other file's window to be active" x11_is_active "$other_window"
[ "$(count_windows 'Handed.ovf')" -eq 1 ] || x11_fail "$(count_windows 'Handed.ovf') windows on Handed.ovf"

second_start "$handed"
x11_wait 5 "the window of the file handed over again to come to the front" x11_is_active "$handed_window"
x11_wait 5 "that window to be above the other" x11_above "$handed_window" "$other_window"
[ "$(count_windows 'Handed.ovf')" -eq 1 ] || x11_fail "$(count_windows 'Handed.ovf') windows on Handed.ovf"
