# The sky window's tools as a new user tries them: a tool tip shows over a
# toolbar button; the toolbar's context menu adds a button at its end and
# removes it again; Window > Scroll Bars (7003) hides the bars and the status
# panes and shows them again with the frame as it was; clicks on the scroll
# bars' arrows turn the gaze in altitude and azimuth, each undone by one
# Undo; File > Print to a PDF file gives one page; and the window grabbed at
# 1280 x 800 and 360 x 300 into the build's test-output/skywindow shows the
# sky, the frame band and the status strip.
source "$(dirname "${BASH_SOURCE[0]}")/sky_document_helpers.sh"

title="Orvanta - untitled"
demo_start --no-save-warnings --no-palette
win=$(x11_window "$title")
xdotool windowsize "$win" 900 640 windowmove "$win" 100 80
x11_wait_output demo "^window \"$title\": .*content 10[0-9] [0-9]+ 900 " 10
x11_wait 5 "the sky window to be active" x11_is_active "$win"
read -r -a content <<<"$(item "$(window_line "$title")" content)"
left=${content[0]} top=${content[1]} width=${content[2]} height=${content[3]}

# popup_shown MAX_WIDTH MIN_HEIGHT MAX_HEIGHT: a top-level window of the
# demo of that size (a tool tip, a menu) is up.
popup_shown() {
  xwininfo -root -children | awk -v w="$1" -v lo="$2" -v hi="$3" '/"orvanta": \("orvanta"/ {
    split($5, size, "+"); split(size[1], wh, "x"); if (wh[1] < w && wh[2] >= lo && wh[2] <= hi) found = 1 }
    END { exit !found }'
}

# The Time button, the eighth of the bar.
xdotool mousemove 0 0 mousemove --sync $((left + 150)) $((top + 15))
x11_wait 10 "a tool tip over the Time button" popup_shown 300 10 40
x11_screenshot tool-tip.png
xdotool mousemove --sync $((left + width / 2)) $((top + height / 2))

# The toolbar's menu: its first entry ("Cut", not on the bar) adds the
# button at the end; chosen again, it removes it.
toolbar_menu_first_entry() {
  xdotool mousemove 0 0 mousemove --sync $((left + width - 30)) $((top + 15)) click 3
  x11_wait 5 "the toolbar's menu" popup_shown 400 300 2000
  x11_keys Down Return
}
toolbar_menu_first_entry
x11_wait_output demo "^window \"$title\": .*toolbar on 37 buttons" 10
x11_screenshot toolbar-added.png
toolbar_menu_first_entry
x11_wait_output demo "^window \"$title\": .*toolbar on 36 buttons" 10

# Scroll Bars hides the bars and panes (the frame grows by their room) and
# shows them again.
frame=$(item "$(window_line "$title")" frame)
x11_keys ctrl+b
x11_wait_output demo "^window \"$title\": .*frame [0-9]+ [0-9]+, bars off" 10
x11_screenshot bars-hidden.png
read -r -a grown <<<"$(item "$(window_line "$title")" frame)"
read -r -a normal <<<"$frame"
[ "${grown[0]}" -eq $((normal[0] + 15)) ] && [ "${grown[1]}" -eq $((normal[1] + 16)) ] ||
  x11_fail "hiding the bars made the frame ${grown[*]} from $frame"
x11_keys ctrl+b
x11_wait_output demo "^window \"$title\": .*frame $frame, bars on" 10

# The bars' arrows turn the gaze; Undo takes each turn back.
gaze_is() {
  [ "$(item "$(sky_line "$title")" gaze)" = "$1" ]
}
start_gaze=$(item "$(sky_line "$title")" gaze)
x11_click "$win" $((width - 7)) $((top - $(x11_origin "$win" | cut -d' ' -f2) + height - 16 - 6))
x11_wait 10 "the down arrow to lower the gaze" eval '! gaze_is "$start_gaze"'
lowered=$(item "$(sky_line "$title")" gaze)
[ "${lowered#* }" = "${start_gaze#* }" ] || x11_fail "the vertical bar turned the azimuth: $lowered"
x11_click "$win" $((width - 15 - 7)) $((top - $(x11_origin "$win" | cut -d' ' -f2) + height - 8))
x11_wait 10 "the right arrow to turn the azimuth" eval '! gaze_is "$lowered"'
x11_screenshot scrolled.png
x11_keys ctrl+z
x11_wait 10 "Undo to take the azimuth back" gaze_is "$lowered"
x11_keys ctrl+z
x11_wait 10 "Undo to take the altitude back" gaze_is "$start_gaze"

# Printing to a PDF file: the print dialog's output file, then Print.
pdf=$X11_WORK/sky.pdf
x11_keys ctrl+p
x11_dialog "Print" >/dev/null
x11_screenshot print-dialog.png
x11_keys alt+f ctrl+a
x11_text "$pdf"
x11_keys Return
x11_wait 60 "the PDF to be written" test -s "$pdf"
x11_wait 10 "the PDF to be complete" grep -a -q '%%EOF' "$pdf"
pages=$(grep -a -c -E '/Type */Page([^s]|$)' "$pdf" || true)
[ "$pages" -eq 1 ] || x11_fail "the PDF has $pages pages"
if command -v pdftoppm >/dev/null; then
  pdftoppm -png -r 50 -singlefile "$pdf" "$X11_WORK/sky-page"
fi

# The grabbed window: sizes, sky, frame band and status strip.
out=$X11_BIN/../test-output/skywindow
rm -f "$out/wide.png" "$out/narrow.png"
x11_keys g
x11_wait_output demo "^grabbed .*/narrow.png: yes" 30
x11_output_has demo "^grabbed .*/wide.png: yes" || x11_fail "the wide window was not grabbed"

image_mean() {
  convert "$1" -crop "$4x$5+$2+$3" -colorspace Gray -format '%[fx:int(255*mean)]' info:
}
image_deviation() {
  convert "$1" -crop "$4x$5+$2+$3" -colorspace Gray -format '%[fx:int(1000*standard_deviation)]' info:
}

# check_grab FILE WIDTH HEIGHT STRIP_X: the grab is the window (its menu bar
# above the content); the sky's middle is dark with stars and lines in it;
# the two-pixel frame band at its left is grey; the status strip at the
# bottom (at STRIP_X) is light.
check_grab() {
  local file=$out/$1 size w h
  size=$(identify -format '%w %h' "$file")
  read -r w h <<<"$size"
  [ "$w" -eq "$2" ] && [ "$h" -ge "$3" ] && [ "$h" -le $(($3 + 40)) ] || x11_fail "$1 is $size"
  local sky band strip
  sky=$(image_mean "$file" $((w / 4)) $((h / 3)) $((w / 2)) $((h / 3)))
  [ "$sky" -lt 60 ] || x11_fail "$1: the sky is not dark (brightness $sky)"
  [ "$(image_deviation "$file" $((w / 4)) $((h / 3)) $((w / 2)) $((h / 3)))" -gt 10 ] ||
    x11_fail "$1: the sky shows nothing"
  band=$(image_mean "$file" 0 $((h / 2)) 2 40)
  [ "$band" -ge 40 ] && [ "$band" -le 120 ] || x11_fail "$1: no frame band at the left (brightness $band)"
  strip=$(image_mean "$file" "$4" $((h - 12)) 8 8)
  [ "$strip" -gt 170 ] || x11_fail "$1: no status strip at the bottom (brightness $strip)"
}
check_grab wide.png 1280 800 40
check_grab narrow.png 360 300 180

x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"
