# Return in an alert presses the push button that has the keyboard focus,
# not the default button.

x11_launch gallery controls_gallery
gallery=$(x11_window "Controls gallery")
x11_wait 5 "the gallery to be active" x11_is_active "$gallery"
x11_click "$gallery" 95 340
alert=$(x11_window "Gallery caution")
x11_wait 5 "the alert to be active" x11_is_active "$alert"

# The focus starts on OK (the default button); Tab takes it on to Cancel.
x11_keys Tab Return
x11_wait_output gallery "caution alert answered (OK|Cancel)" 5
x11_output_has gallery "caution alert answered Cancel" || x11_fail "Return pressed the default button, not the focused one"
