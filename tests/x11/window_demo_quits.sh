# The window demo ends when its last window is closed, and not before.
x11_launch demo window_demo
palette=$(x11_window 'Palette')
first=$(x11_window 'Demo document')
second=$(x11_window 'Second document')
x11_close "$first"
x11_wait 5 "the first document to close" x11_no_window 'Demo document'
x11_close "$palette"
x11_wait 5 "the palette to close" x11_no_window 'Palette'
x11_running demo || x11_fail "the demo ended while a window was still open"
x11_close "$second"
x11_wait 5 "the demo to end after its last window closed" x11_ended demo
x11_output_has demo 'last window closed' || x11_fail "the demo did not say why it ended"
