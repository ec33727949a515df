# The zoom animation's outlines reach the screen in a shaped overlay that
# shows only the outline: the window under it stays visible inside the
# outline, keeps the activation and gets the clicks on the outline's pixels;
# after the animation the screen is as it was.

white="255 255 255"
black="0 0 0"

x11_launch probe outline_overlay_probe
win=$(x11_window "Outline backdrop")
xdotool windowactivate --sync "$win"
x11_wait 3 "the white backdrop" eval '[ "$(x11_pixel "$win" 90 90)" = "$white" ]'

x11_keys o
x11_wait_output probe 'overlay shown'
x11_wait 3 "the outline's left edge on the screen" eval '[ "$(x11_pixel "$win" 40 90)" = "$black" ]'
[ "$(x11_pixel "$win" 239 90)" = "$black" ] || x11_fail "the outline's right edge is not shown"
[ "$(x11_pixel "$win" 90 40)" = "$black" ] || x11_fail "the outline's top edge is not shown"
[ "$(x11_pixel "$win" 41 90)" = "$white" ] || x11_fail "the overlay covers the inside of the outline"
[ "$(x11_pixel "$win" 90 90)" = "$white" ] || x11_fail "the overlay covers the inside of the outline"
[ "$(x11_pixel "$win" 30 90)" = "$white" ] || x11_fail "the overlay covers the outside of the outline"
x11_is_active "$win" || x11_fail "the overlay took the activation"
x11_click "$win" 40 90
x11_wait_output probe 'backdrop click 40 90' 3

x11_keys h
x11_wait_output probe 'overlay hidden'
x11_wait 3 "the outline gone from the screen" eval '[ "$(x11_pixel "$win" 40 90)" = "$white" ]'

x11_keys z
x11_wait_output probe 'zoom done, overlays left: 0' 5
for point in "0 0" "299 199" "150 100" "40 90" "1 1" "298 198"; do
  read -r x y <<<"$point"
  x11_wait 3 "the screen left as it was at $x $y" eval '[ "$(x11_pixel "$win" '"$x"' '"$y"')" = "$white" ]'
done
