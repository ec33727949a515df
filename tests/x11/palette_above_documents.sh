# A floating palette stays above every document window of its program, however
# a document comes to the front: a click into it (the window manager raises
# the window it clicks), a click into another document, a click on a title bar
# (which the program never sees), activation from outside (as a task bar does
# it). While another program is active the palette, which hides on suspend,
# is hidden; it comes back above the documents when the program is resumed.
x11_launch demo window_demo
palette=$(x11_window 'Palette')
first=$(x11_window 'Demo document')
second=$(x11_window 'Second document')

palette_hidden() {
  ! x11_is_viewable "$palette"
}

palette_above() {
  local document
  for document in "$first" "$second"; do
    x11_above "$palette" "$document" || return 1
  done
}

x11_wait 5 "the palette above both documents at start" palette_above

x11_click "$first" 100 100
x11_wait_output demo 'click: pane .* of "Demo document"'
x11_wait 3 "the palette above the documents after a click into the first" palette_above

x11_click "$second" 100 100
x11_wait_output demo 'click: pane .* of "Second document"'
x11_wait 3 "the second document active" x11_is_active "$second"
x11_wait 3 "the palette above the documents after a click into the second" palette_above

x11_click_title "$first"
x11_wait 3 "the first document raised by its title bar" x11_above "$first" "$second"
x11_wait 3 "the palette above the documents after a click on a title bar" palette_above

xdotool windowactivate "$second"
x11_wait 3 "the second document activated from outside" x11_is_active "$second"
x11_wait 3 "the palette above the documents after an outside activation" palette_above

x11_launch other "$(command -v xmessage)" -title 'Another program' 'Another program'
other=$(x11_window 'Another program')
xdotool windowactivate "$other"
x11_wait_output demo 'application inactive: suspend'
x11_wait 3 "the palette hidden while another program is active" palette_hidden

xdotool windowactivate "$first"
x11_wait 3 "the palette shown again on resume" x11_is_viewable "$palette"
x11_wait 3 "the palette above the documents after the resume" palette_above
