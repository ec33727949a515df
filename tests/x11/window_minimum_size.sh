# A document window keeps the minimum size of its window record (260 x 220 in
# the window demo) however it is resized: by dragging its size box, or by a
# request to the window manager.
x11_launch demo window_demo
document=$(x11_window 'Demo document')

size_is() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$document")"
  [ "$WIDTH $HEIGHT" = "$1" ]
}

x11_wait 3 "the document at its first size" size_is "490 340"
x11_click "$document" 100 100
x11_wait_output demo 'click: pane .* of "Demo document"'
x11_wait 3 "the document active" x11_is_active "$document"

# The size box: a press in the bottom-right corner of the client area starts
# the window manager's resize, which takes the pointer over a moment later;
# the pointer then walks up and left in steps, so that the steps after
# that moment resize the window.
x=485 y=335
xdotool mousemove --sync --window "$document" $x $y mousedown 1
drag_up_left() {
  x=$((x > 40 ? x - 50 : 40 + (x + 1) % 2)) y=$((y > 40 ? y - 50 : 40 + (y + 1) % 2))
  xdotool mousemove --sync --window "$document" $x $y
  size_is "260 220"
}
x11_wait 5 "the size box to stop at the minimum size" drag_up_left
xdotool mouseup 1
x11_wait 3 "the document to keep its minimum size" size_is "260 220"

xdotool windowsize "$document" 400 300
x11_wait 3 "the document to grow again" size_is "400 300"
xdotool windowsize "$document" 10 10
x11_wait 3 "the window manager to hold the document at its minimum size" size_is "260 220"
