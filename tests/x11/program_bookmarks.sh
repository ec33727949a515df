# The web bookmarks, the Mouse Info palette and the manual in the program as
# a new user meets them, with a stand-in xdg-open first on PATH that only
# writes down what it is asked to open. At a fixed time of the year 2000:
# the Tools palette's Info switch shows the Mouse Info palette above the sky
# window, its read-out follows the pointer over the sky, and its close box
# hides it and turns the switch off again. Orbilink Settings... is modal: a
# click on the sky window changes nothing while it is up, and Return and
# Escape close it. With Sirius found and a web address copied in another
# program, Orbilink > Add Bookmark lists the address in the menu, and
# choosing it opens the address. Help > Manual... opens the manual's file.
# Quit, without saving the sky whose time was set, ends with 0, leaving the
# bookmark in "Personal Bookmarks". The screenshots of each stage stay in the
# check's work folder.
source "$(dirname "${BASH_SOURCE[0]}")/program_helpers.sh"

opened=$X11_WORK/opened.txt
stand_in=$X11_WORK/stand-in
mkdir -p "$stand_in"
cat >"$stand_in/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$opened"
EOF
chmod +x "$stand_in/xdg-open"
export PATH="$stand_in:$PATH"
: >"$opened"

# x11_window_shown TITLE: a window of that title is on the screen.
x11_window_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# opened_has PATTERN: the stand-in was asked to open an address matching it.
opened_has() { grep -q -- "$1" "$opened"; }

program_start orvanta
sky=$PROGRAM_WINDOW
still_sky_middle "$sky"
# Midnight of 2000 January 1-2 at the home place: Sirius stands high.
set_julian_day "$sky" 2451545.5
tools=$(x11_window "Tools" 30)
read -r width height <<<"$(x11_size "$sky")"

# The Info switch ('Coor') of the Tools palette.
INFO_X=10
INFO_Y=139
info_switch() { region_checksum "$tools" 2 131 16 16; }
switch_off=$(info_switch)
x11_click "$tools" "$INFO_X" "$INFO_Y"
mouse_info=$(x11_window "Mouse Info" 30)
x11_wait 5 "the Mouse Info palette above the sky window" x11_above "$mouse_info" "$sky"
[ "$(info_switch)" != "$switch_off" ] || x11_fail "the Info switch stayed off with the palette shown"

# Two places of the sky give two read-outs.
read_out_at() {
  xdotool mousemove --window "$sky" "$1" "$2"
  sleep 1
  window_checksum "$mouse_info"
}
first=$(read_out_at $((width / 3)) $((height / 3)))
x11_screenshot mouse-info-first.png
second=$(read_out_at $((2 * width / 3)) $((height / 2)))
x11_screenshot mouse-info-second.png
[ "$first" != "$second" ] || x11_fail "the Mouse Info read-out did not follow the pointer"

x11_close "$mouse_info"
x11_wait 10 "the close box to hide the Mouse Info palette" x11_no_window "Mouse Info"
x11_wait 5 "the Info switch to turn off" eval '[ "$(info_switch)" = "$switch_off" ]'

# Orbilink Settings...: with nothing selected the menu opens on it, the
# first item enabled.
open_settings() {
  xdotool windowactivate --sync "$sky"
  x11_wait 5 "the sky window active for its menu keys" x11_is_active "$sky"
  menu_command o
  x11_wait 5 "the Orbilink menu to open" popup_shown 600 100 2000
  x11_keys Return
  settings=$(x11_dialog "Orbilink Settings")
  x11_wait 5 "Orbilink Settings above the sky window" x11_above "$settings" "$sky"
}
open_settings
x11_screenshot orbilink-settings.png
before=$(sky_checksum)
x11_click "$sky" $((width / 2)) $((height / 2))
sleep 1
x11_window_shown "Orbilink Settings" || x11_fail "a click on the sky window closed Orbilink Settings"
x11_is_active "$settings" || x11_fail "a click on the sky window took the focus from Orbilink Settings"
[ "$(sky_checksum)" = "$before" ] || x11_fail "a click on the sky window changed the sky under Orbilink Settings"
x11_keys Return
x11_wait 10 "Return to close Orbilink Settings" x11_no_window "Orbilink Settings"
open_settings
x11_keys Escape
x11_wait 10 "Escape to close Orbilink Settings" x11_no_window "Orbilink Settings"

# A web address copied in another program; Find selects Sirius; the menu
# then opens on Add Bookmark.
x11_launch clipboard clipboard_source text "https://en.wikipedia.org/wiki/Sirius"
x11_wait_output clipboard "^text on clipboard$" 30
xdotool windowactivate --sync "$sky"
x11_wait 5 "the sky window active for Find" x11_is_active "$sky"
x11_keys ctrl+f
x11_dialog "Find" >/dev/null
x11_text sirius
x11_keys Return
x11_wait 10 "Find to hide after finding Sirius" x11_no_window "Find"
x11_wait 10 "the sky to stay still on Sirius" sky_stays_still
xdotool windowactivate --sync "$sky"
x11_wait 5 "the sky window active for its menu keys" x11_is_active "$sky"
menu_command o
x11_wait 5 "the Orbilink menu to open" popup_shown 600 100 2000
x11_keys Return
# The bookmark is the menu's last item: Up from the first goes round to it.
x11_wait 5 "the Orbilink menu to close" eval '! popup_shown 600 100 2000'
menu_command o
x11_wait 5 "the Orbilink menu to open with the bookmark" popup_shown 600 100 2000
x11_screenshot orbilink-menu.png
x11_keys Up Return
x11_wait 10 "the bookmark to open its address" opened_has '^https://en.wikipedia.org/wiki/Sirius$'

# Help > Manual... opens the manual's page of the data folder.
xdotool windowactivate --sync "$sky"
x11_wait 5 "the sky window active for its menu keys" x11_is_active "$sky"
menu_command h m
x11_wait 10 "Help > Manual... to open the manual" opened_has '^file://.*/Orvanta%20Manual\.htm$'

program_quit_without_saving orvanta
grep -q "wikipedia.org/wiki/Sirius" "$XDG_CONFIG_HOME/orvanta/User Bookmarks/Personal Bookmarks" ||
  x11_fail "the bookmark was not saved in Personal Bookmarks"
