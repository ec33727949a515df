# The constellation tool window: OK goes grey once all four parts are
# unchecked and comes back with one; Cancel plays its sound and puts back
# the parts the window found. Opened again, Return presses OK, which keeps
# the change and redraws the sky views.

x11_launch tool constellation_tool_probe
win=$(x11_window "Constellation Selection")
x11_click "$win" 30 38
x11_wait_output tool "parts: 0 0 0 1 ok=1" 5
x11_click "$win" 30 98
x11_wait_output tool "parts: 0 0 0 0 ok=0" 5
x11_click "$win" 30 58
x11_wait_output tool "parts: 0 1 0 0 ok=1" 5
x11_screenshot constellation-tool.png
x11_click "$win" 174 184
x11_wait_output tool "sound 9052" 5
x11_wait_output tool "closed: parts 1 0 0 1 colour 56797 0 0" 5

x11_launch again constellation_tool_probe
win=$(x11_window "Constellation Selection")
x11_click "$win" 30 78
x11_wait_output again "parts: 1 0 1 1 ok=1" 5
x11_wait 5 "the window to be active" x11_is_active "$win"
x11_keys Return
x11_wait_output again "sound 9090" 5
x11_wait_output again "views refreshed" 5
x11_wait_output again "closed: parts 1 0 1 1" 5
