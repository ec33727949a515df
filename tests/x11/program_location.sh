# The location dialogs as a new user meets them. The first start asks for
# the home location before any sky window: "Home Location" is active,
# without Cancel, and neither Escape nor the close button end it; "Set Home
# Location" (Return) starts the sky, and the next start does not ask again.
# Settings > "Viewing Location..." opens the Location dialog above the sky
# window; Escape cancels it, Return sets the location as one change that
# Ctrl+Z undoes. Screenshots of each dialog stay in the check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

cd "$X11_WORK"
x11_launch first orvanta
home=$(x11_window "Home Location" 90)
x11_wait 10 "the Home Location dialog to be active" x11_is_active "$home"
x11_no_window "Orvanta - untitled" || x11_fail "a sky window opened before the home location was set"
sleep 1
x11_screenshot home-location.png

x11_keys Escape
x11_close "$home"
sleep 1
x11_running first || x11_fail "Escape or the close button ended the first start"
x11_is_viewable "$home" || x11_fail "Escape or the close button took the first-start question away"

xdotool windowactivate --sync "$home" 2>/dev/null || true
x11_keys Return
sky=$(x11_window "Orvanta - untitled" 90)
x11_wait 10 "the sky window to be active" x11_is_active "$sky"
x11_no_window "Home Location" || x11_fail "the home question stayed after Set Home Location"
program_quit first
[ -s "$PROGRAM_PREFERENCES" ] || x11_fail "the home location was not stored"

x11_launch second orvanta
sky=$(x11_window "Orvanta - untitled" 90)
x11_no_window "Home Location" || x11_fail "the second start asked for the home location again"
x11_wait 10 "the sky window to be active" x11_is_active "$sky"

menu_command s l
dialog=$(x11_window "Viewing Location" 30)
x11_wait 10 "the Location dialog to be active" x11_is_active "$dialog"
sleep 1
x11_screenshot location-dialog.png
x11_keys Escape
x11_wait 10 "Cancel to close the Location dialog" x11_no_window "Viewing Location"

menu_command s l
dialog=$(x11_window "Viewing Location" 30)
x11_wait 10 "the Location dialog to be active" x11_is_active "$dialog"
x11_keys Return
x11_wait 10 "Set Location to close the Location dialog" x11_no_window "Viewing Location"
x11_wait 10 "the sky window to be active again" x11_is_active "$sky"
x11_keys ctrl+z
x11_screenshot location-undone.png
# The sky has changed: Quit would ask to save it.
kill -TERM "${X11_PID_OF[second]}"
x11_wait_exit second 30
