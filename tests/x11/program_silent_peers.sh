# The single-instance socket flooded by silent peers of the same user: with
# the common limit of 1,024 descriptors, 1,100 connections that never speak
# are opened and held. The program keeps its descriptors: a menu never
# opened before still opens, a save still writes its file and shows it in
# the window's title, and the program ends on SIGTERM with the peers still
# there.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

saved=$X11_WORK/flooded.ovf
peers_ready=$X11_WORK/peers-ready

ulimit -S -n 1024
program_start orvanta
win=$PROGRAM_WINDOW

# The peers connect without blocking (a full backlog refuses at once) and
# hold every connection they got until they are stopped.
python3 - "$XDG_RUNTIME_DIR/orvanta/instance" "$peers_ready" <<'PEERS' &
import resource, socket, sys, time
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
held = []
for attempt in range(1100):
    peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    peer.setblocking(False)
    try:
        peer.connect(sys.argv[1])
        held.append(peer)
    except OSError:
        peer.close()
        time.sleep(0.002)
open(sys.argv[2], "w").write(str(len(held)))
time.sleep(3600)
PEERS
peers=$!
x11_wait 60 "the silent peers to connect" test -s "$peers_ready"

# The Window menu, opened for the first time since the start.
menu_command w
x11_wait 5 "the Window menu to open" popup_shown 600 60 2000
x11_keys Escape
x11_wait 5 "the Window menu to close" eval '! popup_shown 600 60 2000'

scroll_down "$win"
x11_keys ctrl+s
x11_dialog "Save Sky View As:" >/dev/null
x11_text "$saved"
x11_keys Return
x11_wait 10 "the saved file" test -s "$saved"
x11_window "flooded.ovf" >/dev/null

kill -TERM "${X11_PID_OF[orvanta]}"
x11_wait_exit orvanta 10
kill "$peers" 2>/dev/null || true
wait "$peers" 2>/dev/null || true
