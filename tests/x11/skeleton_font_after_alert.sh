# The framework's text keeps its face when the first alert has been shown:
# the first line of a document looks the same before and after an alert.
export XDG_RUNTIME_DIR=$X11_WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
file=$X11_WORK/Face.ovf
printf 'Hello Wide\n' >"$file"

# line_image WINDOW LINE: the pixels of a document line as text, one colour
# a pixel (lines are 16 pixels apart, the first one under the menu bar).
line_image() {
  import -window "$1" -crop "120x16+10+$((30 + 16 * ($2 - 1)))" -depth 8 txt:- | tail -n +2 | sed 's/^[^:]*: //'
}
line_has_ink() {
  # (grep reads the whole image: stopping early would fail the pipeline)
  line_image "$1" "$2" | grep -E '\(([0-9]|[0-9][0-9]|1[01][0-9])[,)]' >/dev/null
}
# line_settled WINDOW LINE: the line is drawn and two readings agree.
line_settled() {
  line_has_ink "$1" "$2" && [ "$(line_image "$1" "$2" | md5sum)" = "$(line_image "$1" "$2" | md5sum)" ]
}

x11_launch skeleton skeleton_app "$file"
window=$(x11_window 'Face.ovf')
x11_wait 5 "the first line to be drawn" line_settled "$window" 1
before=$(line_image "$window" 1 | md5sum)

# A print request with no printer set up shows an alert.
timeout 10 "$X11_BIN/skeleton_app" "Print(\"$file\")" >"$X11_WORK/second.log" 2>&1 ||
  x11_fail "the print request was not handed over"
alert=$(x11_window 'Orvanta')
xdotool windowactivate --sync "$alert" key Return
x11_wait 5 "the alert to go" x11_no_window 'Orvanta'

# A new line redraws every line of the document.
xdotool windowactivate --sync "$window" key ctrl+l
x11_wait 5 "the added line to be drawn" line_settled "$window" 2
x11_wait 5 "the first line to be drawn again" line_settled "$window" 1
after=$(line_image "$window" 1 | md5sum)
[ "$before" = "$after" ] || x11_fail "the first line changed its face after the alert"
