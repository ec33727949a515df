# While an alert is up, the window under it takes no click and no key, the
# window manager's activation of it does not count, and the alert stays in
# front and active. The alert is transient for that window and carries the
# window manager's modal state.

x11_launch gallery controls_gallery
gallery=$(x11_window "Controls gallery")
x11_wait 5 "the gallery to be active" x11_is_active "$gallery"

# "Caution alert…" opens the alert.
x11_click "$gallery" 95 340
alert=$(x11_window "Gallery caution")
x11_wait 5 "the alert to be active" x11_is_active "$alert"
xprop -id "$alert" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$gallery")" ||
  x11_fail "the alert is not transient for the gallery: $(xprop -id "$alert" WM_TRANSIENT_FOR)"
xprop -id "$alert" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL ||
  x11_fail "the alert is not modal for the window manager: $(xprop -id "$alert" _NET_WM_STATE)"

# The "Show labels" check box, then "Caution alert…" again: both refused.
x11_click "$gallery" 45 111
x11_click "$gallery" 95 340
x11_wait 5 "the alert to be active again" x11_is_active "$alert"
x11_above "$alert" "$gallery" || x11_fail "the gallery came in front of the alert"

# Escape goes to the alert (its Cancel), not to the gallery (its Reset).
x11_keys Escape
x11_wait_output gallery "caution alert answered Cancel" 5
x11_output_has gallery "'labl' sent" && x11_fail "the check box under the alert changed"
x11_output_has gallery "'rset' sent" && x11_fail "Escape reached the gallery under the alert"
[ "$(grep -c "'caut' sent" "$X11_WORK/gallery.log")" -eq 1 ] || x11_fail "a second alert was opened over the first"
