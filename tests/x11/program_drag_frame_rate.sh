# The frames per second of a drag through the whole sky: with the
# preference that lets the sky zoom out to the whole sphere, the sky zoomed
# out as far as the Tools palette's zoom goes, without daylight and horizon,
# so that every star of the sky's limits is drawn; then the grabber drags the
# sky back and forth with pointer moves 60 times a second while a counter
# reading the middle of the sky from the screen records how many frames
# reached it. The figure is printed, never judged: it depends on the machine
# and the build.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

# The pointer moves of the drag and their pace.
DRAG_MOVES=150
DRAG_STEP=6
DRAG_PAUSE=0.016

# A first start leaves the preferences file; its preferences record ('gPRF'
# 128, found through the file's directory of 28-byte entries after a 20-byte
# header) starts with the flag that allows the widest zoom, set here.
program_start orvanta
program_quit_without_saving orvanta
"$X11_PYTHON" - "$PROGRAM_PREFERENCES" <<'PYTHON' || x11_fail "the preferences file has no preferences record"
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
count = struct.unpack(">I", data[16:20])[0]
for entry in range(count):
    kind, ident, offset, length = struct.unpack(">4siii", data[20 + 28 * entry:36 + 28 * entry])
    if kind == b"gPRF" and ident == 128 and length > 0:
        data[offset] = 1
        open(path, "wb").write(data)
        sys.exit(0)
sys.exit(1)
PYTHON

program_start_sky_and_palette
read -r palette_left palette_top <<<"$(x11_origin "$palette")"

# The time stopped, so that only the drag moves the sky.
still_sky_middle "$sky"

# The palette's Zoom Out button (11 pixels in and 274 down) held until its
# field of view readout below it has stayed the same for a few seconds,
# longer than a zoom step takes even in a slow build: the widest field.
READOUT_STILL_SECONDS=5
READOUT_LAST=""
READOUT_SINCE=$SECONDS
readout_settled() {
  local now
  now=$(region_checksum "$palette" 6 285 44 16)
  if [ "$now" != "$READOUT_LAST" ]; then
    READOUT_LAST=$now
    READOUT_SINCE=$SECONDS
  fi
  [ $((SECONDS - READOUT_SINCE)) -ge "$READOUT_STILL_SECONDS" ]
}
xdotool mousemove 0 0 mousemove --sync $((palette_left + 11)) $((palette_top + 274)) mousedown 1
x11_wait 60 "the zoom to reach the widest field" readout_settled
xdotool mouseup 1

# Daylight and Horizon off: the toolbar's sun and landscape buttons.
x11_click "$sky" 482 34
x11_click "$sky" 507 34
SKY_STILL_CHECKSUM=""
x11_wait 30 "the night sky to stay still" sky_stays_still
x11_screenshot whole-sky.png

# The grabber ('Hand', 27 pixels in and 2 down, 26 x 23), then the held
# drag from the sky's centre, right and back left, counted meanwhile.
x11_click "$palette" 40 13
x11_wait 5 "the sky window active again" eval 'xdotool windowactivate --sync "$sky" && x11_is_active "$sky"'
x=$((width / 2))
y=$((height / 2))
moves=()
for step in $(seq "$DRAG_MOVES"); do
  offset=$((step <= DRAG_MOVES / 2 ? step * DRAG_STEP : (DRAG_MOVES - step) * DRAG_STEP))
  moves+=(mousemove --window "$sky" $((x + offset)) "$y" sleep "$DRAG_PAUSE")
done
counted_seconds=$(awk -v n="$DRAG_MOVES" -v p="$DRAG_PAUSE" 'BEGIN { print n * p + 2 }')
xdotool mousemove --sync --window "$sky" "$x" "$y" mousedown 1
"$X11_BIN/screen_frame_counter" "$sky" $((width / 2 - 100)) $((height / 2 - 75)) 200 150 "$counted_seconds" \
  >"$X11_WORK/frames.txt" 2>&1 &
counter=$!
x11_wait 10 "the frame counter to start" grep -q counting "$X11_WORK/frames.txt"
xdotool "${moves[@]}"
xdotool mouseup 1
wait "$counter" || x11_fail "the frame counter failed: $(cat "$X11_WORK/frames.txt")"
echo "drag through the whole sky, $DRAG_MOVES pointer moves at $DRAG_PAUSE s: $(tail -n 1 "$X11_WORK/frames.txt")"
x11_wait 10 "the drag to end" sky_stays_still
program_quit_without_saving orvanta
