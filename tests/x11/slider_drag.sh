# A slider's thumb follows the pointer while the button is held: each step
# of the drag reaches the screen before the release, for the painter slider
# and for the editable slider (whose number field is drawn at every step).
# Points are inside the gallery's window, menu bar included.

dark="119 119 119"   # the band up to the thumb

x11_launch gallery widgets_gallery
win=$(x11_window "Widgets gallery")
x11_click "$win" 110 50   # the Sliders tab
x11_wait_output gallery 'tab 1 "Sliders"'
x11_wait 3 "the painter slider's band" eval '[ "$(x11_pixel "$win" 60 107)" = "$dark" ]'

# Painter slider, 0 to 100 from x = 35 to 274, at 30: the thumb is at 108.
xdotool mousemove --sync --window "$win" 108 107 mousedown 1
xdotool mousemove --sync --window "$win" 160 107
x11_wait_output gallery "'psli' sent 12111: tracking 5[0-9]" 3
xdotool mousemove --sync --window "$win" 220 107
x11_wait_output gallery "'psli' sent 12111: tracking 7[0-9]" 3
x11_wait 3 "the painter slider's thumb at the pointer before the release" \
  eval '[ "$(x11_pixel "$win" 205 107)" = "$dark" ]'
xdotool mouseup 1
x11_wait_output gallery "'psli' sent 'PSli': value 7[0-9]" 3

# Editable slider, 0 to 10, at 2.5: the thumb is at 100.
xdotool mousemove --sync --window "$win" 100 168 mousedown 1
xdotool mousemove --sync --window "$win" 150 168
x11_wait_output gallery "'esli' sent 'esli': value 4" 3
xdotool mousemove --sync --window "$win" 250 168
x11_wait_output gallery "'esli' sent 'esli': value 8" 3
x11_wait 3 "the editable slider's thumb at the pointer before the release" \
  eval '[ "$(x11_pixel "$win" 235 168)" = "$dark" ]'
xdotool mouseup 1
x11_wait_output gallery "'esli' sent 'esli': value 8.*cause 'Slid'" 3
