# The movie settings dialog comes up active and takes the keyboard: Return
# presses its OK (the default button) and the choice is kept for the next
# dialog; Escape cancels that one.

x11_launch movies movie_settings_demo --twice
dialog=$(x11_window "Movie Settings")
x11_wait 5 "the dialog to be active" x11_is_active "$dialog"
x11_keys Return
x11_wait_output movies "settings: 'rle ' 1023 15 15" 5

second_dialog() {
  local id
  id=$(xdotool search --onlyvisible --name "^Movie Settings$" 2>/dev/null | grep -vx "$dialog" | head -1)
  [ -n "$id" ] && echo "$id"
}
x11_wait 5 "a second dialog" second_dialog
again=$(second_dialog)
x11_wait 5 "the second dialog to be active" x11_is_active "$again"
x11_keys Escape
x11_wait_output movies "cancelled" 5
