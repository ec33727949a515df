# A click on empty space in a dialog leaves the keyboard focus in the edit
# field, and the keys typed next reach it.

x11_launch gallery controls_gallery
gallery=$(x11_window "Controls gallery")
x11_wait 5 "the gallery to be active" x11_is_active "$gallery"
x11_click "$gallery" 95 394    # "Modal dialog…"
dialog=$(x11_window "Modal gallery")
x11_wait 5 "the dialog to be active" x11_is_active "$dialog"

x11_click "$dialog" 168 177    # into the free-text field
x11_text "ab"
x11_click "$dialog" 330 120    # empty space
x11_text "cd"
x11_keys Return
x11_wait_output gallery "modal dialog answered" 5
x11_output_has gallery 'text "abcd"' || x11_fail "the keys after the click did not reach the field: $(grep 'modal dialog answered' "$X11_WORK/gallery.log")"
