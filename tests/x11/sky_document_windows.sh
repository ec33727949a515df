# The sky document demo's window under a window manager: screen mode 2 makes
# it full screen without caption and menu bar, mode 0 brings back its
# geometry, caption and menu bar, and mode 1 is full screen with the menu bar
# and the toolbar; in both full-screen modes the frame view reaches past the
# window's right and bottom edges by the scroll bars' room, so that the bars
# and status panes lie outside the screen. Minimising the only sky window
# hides the floating test palette and restoring it shows the palette again;
# with a second sky window open the palette stays. Both sky windows open at
# their standard size with the whole frame, caption included, on the
# screen. Screenshots of each mode stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/sky_document_helpers.sh"

title="Orvanta - untitled"
demo_start
win=$(x11_window "$title")
palette=$(x11_window "Test Palette")
x11_wait 5 "the sky window to be active" x11_is_active "$win"
normal=$(window_line "$title")
normal_geometry="$(x11_origin "$win") $(x11_size "$win")"
normal_extents=$(xprop -id "$win" _NET_FRAME_EXTENTS)
[[ $normal == *"mode 0, full screen off, menu bar on"*"bars on, toolbar on 36 buttons"* ]] ||
  x11_fail "the new window is not a normal window with bars and toolbar: $normal"
x11_screenshot mode-0.png

read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[1], d[2]}')

# caption_on_screen WINDOW WHAT: the window manager's whole frame around
# WINDOW, its title bar included, lies on the screen.
caption_on_screen() {
  local origin size extents
  read -r -a origin <<<"$(x11_origin "$1")"
  read -r -a size <<<"$(x11_size "$1")"
  read -r -a extents <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  local frame_left=$((origin[0] - extents[0])) frame_top=$((origin[1] - extents[2]))
  local frame_right=$((origin[0] + size[0] + extents[1])) frame_bottom=$((origin[1] + size[1] + extents[3]))
  [ "${extents[2]}" -gt 0 ] || x11_fail "$2 has no title bar: ${extents[*]}"
  [ "$frame_top" -ge 0 ] && [ "$frame_left" -ge 0 ] && [ "$frame_right" -le "$screen_width" ] &&
    [ "$frame_bottom" -le "$screen_height" ] ||
    x11_fail "$2's frame $frame_left $frame_top $frame_right $frame_bottom is not on the screen"
}
caption_on_screen "$win" "the first window"

# full_screen_outside MODE: the window covers the screen in full-screen
# state, its frame view reaches past the window by the bars' room, and the
# screen's bottom and right edges show sky, not the status strip or a bar.
full_screen_outside() {
  local line content frame
  line=$(window_line "$title")
  read -r -a content <<<"$(item "$line" content)"
  read -r -a frame <<<"$(item "$line" frame)"
  [ "${content[2]}" -eq "$screen_width" ] || x11_fail "mode $1: the content is ${content[2]} wide on a screen of $screen_width"
  [ "${frame[0]}" -ge $((content[2] + 15)) ] || x11_fail "mode $1: the frame ${frame[*]} ends inside the window: $line"
  net_state "$win" | grep -q _NET_WM_STATE_FULLSCREEN || x11_fail "mode $1: the window is not full screen"
  local bottom right
  bottom=$(screen_mean 0 $((screen_height - 6)) 250 6)
  right=$(screen_mean $((screen_width - 6)) 300 6 300)
  [ "$bottom" -lt 100 ] || x11_fail "mode $1: the status strip shows at the screen's bottom (brightness $bottom)"
  [ "$right" -lt 100 ] || x11_fail "mode $1: the vertical bar shows at the screen's right (brightness $right)"
}

# back_to_normal: mode 0 restores the window's place, size, caption and menu
# bar, and the frame's width.
back_to_normal() {
  x11_keys w
  x11_wait_output demo "^window \"$title\": .*content $(item "$normal" content), mode 0, full screen off, menu bar on" 10
  x11_wait 5 "the window to leave the full-screen state" eval '! net_state "$win" | grep -q _NET_WM_STATE_FULLSCREEN'
  x11_wait 5 "the window back at its place and size" eval \
    '[ "$(x11_origin "$win") $(x11_size "$win")" = "$normal_geometry" ]'
  [ "$(xprop -id "$win" _NET_FRAME_EXTENTS)" = "$normal_extents" ] || x11_fail "the caption did not come back"
  local line
  line=$(window_line "$title")
  [ "$(item "$line" content)" = "$(item "$normal" content)" ] || x11_fail "the content moved: $line"
  [ "$(item "$line" frame)" = "$(item "$normal" frame)" ] ||
    x11_fail "the frame view did not come back to its first size: $line"
}

x11_keys r
x11_wait_output demo "^window \"$title\": .*content 0 [0-9]+ $screen_width [0-9]+, mode 2, full screen on, menu bar off, .*bars on, toolbar on" 10
x11_wait 5 "the window to cover the screen" eval '[ "$(x11_size "$win")" = "$screen_width $screen_height" ]'
full_screen_outside 2
x11_screenshot mode-2.png
back_to_normal
x11_screenshot mode-2-then-0.png

x11_keys e
x11_wait_output demo "^window \"$title\": .*content 0 [0-9]+ $screen_width [0-9]+, mode 1, full screen on, menu bar on, .*bars on, toolbar on" 10
x11_wait 5 "the window to cover the screen" eval '[ "$(x11_size "$win")" = "$screen_width $screen_height" ]'
full_screen_outside 1
x11_screenshot mode-1.png
back_to_normal

palette_hidden() {
  ! x11_is_viewable "$palette"
}

xdotool windowminimize "$win"
x11_wait 5 "the palette to hide with the only sky window minimised" palette_hidden
x11_screenshot minimised.png
xdotool windowactivate "$win"
x11_wait 5 "the sky window back" x11_is_viewable "$win"
x11_wait 5 "the palette back with the sky window restored" x11_is_viewable "$palette"

x11_keys ctrl+n
second=$(x11_window "Orvanta - untitled1")
x11_wait 5 "the second window's frame" eval 'xprop -id "$second" _NET_FRAME_EXTENTS | grep -q ='
caption_on_screen "$second" "the second window"
x11_screenshot second-window.png
xdotool windowminimize "$win"
x11_wait 5 "the first window minimised" eval '! x11_is_viewable "$win"'
for _ in 1 2 3 4 5 6 7 8 9 10; do
  x11_is_viewable "$palette" || x11_fail "the palette hid while a second sky window was open"
  sleep 0.1
done
x11_screenshot minimised-one-of-two.png

xdotool windowactivate --sync "$second"
x11_keys q
x11_wait_exit demo 20
[ "$X11_STATUS" -eq 0 ] || x11_fail "the demo ended with status $X11_STATUS"
