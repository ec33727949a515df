# The mouse in the sky of the program: with the grabber, the sky follows a
# held drag on the screen before the button is released; a right click into
# the sky opens the context menu at the pointer (its corner 8 pixels above
# and left of it), and Escape closes it again.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

program_start_sky_and_palette
read -r left top <<<"$(x11_origin "$sky")"

# The time stopped: only the drag moves the sky.
still_sky_middle "$sky"
before=$(sky_checksum)

# The grabber ('Hand', 27 pixels in and 2 down, 26 x 23), then a held drag
# from the sky's centre.
x11_click "$palette" 40 13
x11_wait 5 "the sky window active again" eval 'xdotool windowactivate --sync "$sky" && x11_is_active "$sky"'
x=$((width / 2))
y=$((height / 2))
xdotool mousemove --sync --window "$sky" $x $y mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --sync --window "$sky" $((x + 15 * step)) $((y - 10 * step))
done
x11_wait 10 "the sky moved on the screen while the button is held" eval '[ "$(sky_checksum)" != "$before" ]'
x11_screenshot hand-drag-held.png
xdotool mouseup 1
x11_wait 10 "the drag to end" sky_stays_still

# A right click into the sky: the menu's top-left corner lies 8 pixels above
# and left of the pointer.
px=$((left + width / 3))
py=$((top + height / 3))
xdotool mousemove --sync $px $py click 3
x11_wait 5 "the context menu" popup_shown 400 20 400
x11_screenshot context-menu.png
menu_corner() {
  xwininfo -root -children | awk '/"orvanta": \("orvanta"/ {
    split($5, size, "+"); split(size[1], wh, "x"); if (wh[1] < 400 && wh[2] >= 20 && wh[2] <= 400) print size[2], size[3] }'
}
read -r mx my <<<"$(menu_corner | head -n 1)"
[ $((mx - (px - 8))) -ge -2 ] && [ $((mx - (px - 8))) -le 2 ] && [ $((my - (py - 8))) -ge -2 ] &&
  [ $((my - (py - 8))) -le 2 ] || x11_fail "the menu opened at $mx $my, not at $((px - 8)) $((py - 8))"
x11_keys Escape
x11_wait 5 "the context menu to close" eval '! popup_shown 400 20 400'
program_quit_without_saving orvanta
