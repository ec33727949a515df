# A program quit from its menu under a real X11 session ends with status 0 and
# no leak report: the system libraries that Qt loads there keep buffers of
# their own, which the shared suppressions cover.
x11_launch skeleton skeleton_app
window=$(x11_window 'Untitled.*')
x11_wait 5 "the document to be active" x11_is_active "$window"
x11_keys ctrl+q
x11_wait_exit skeleton
[ "$X11_STATUS" -eq 0 ] || x11_fail "skeleton_app ended with status $X11_STATUS"
! x11_output_has skeleton 'LeakSanitizer' || x11_fail "skeleton_app reported leaks"
